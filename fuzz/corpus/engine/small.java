class A {
    int x = (int) y;
    Map.of(a, 1, b);
    String.format("%s %d", a);
}
