import java.util.ArrayList;
import java.util.List;

public class Main {
    private String name;
    private int limit;

    public Main(String name, int limit) {
        this.name = name;
        this.limit = limit;
    }

    public int sumUpTo(int n) {
        int total = 0;
        for (int i = 1; i <= n; i++) {
            total += i;
        }
        return total;
    }

    public String describe(int value) {
        switch (value) {
            case 0:
                return "none";
            default:
                return "many";
        }
    }

    public static void main(String[] args) {
        Main app = new Main("tarnvel", 3);
        List<String> words = new ArrayList<>();
        words.add("alpha");
        for (String word : words) {
            System.out.println("Word: " + word);
        }
        int left = app.limit;
        while (left > 0) {
            System.out.println(app.describe(left));
            left--;
        }
        if (app.sumUpTo(app.limit) > 5) {
            System.out.println("Large sum");
        } else {
            System.out.println("Small sum");
        }
        try {
            System.out.println("Parsed " + Integer.parseInt("42"));
        } catch (NumberFormatException e) {
            System.out.println("Not a number: " + e.getMessage());
        }
    }
}
