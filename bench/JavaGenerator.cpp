/*
 * Builds pseudo-random Java-like text by gluing together templates drawn from two tables. Each
 * round writes one member line, a blank line, a run of statement lines and a closing brace, until
 * enough lines exist. A single random engine is passed by reference through every draw, so the
 * text depends on the seed and on the exact order of the draws. The lines are picked independently
 * of each other, so braces need not balance and the result need not compile.
 */
#include "JavaGenerator.h"

#include <array>
#include <random>
#include <string_view>

namespace Bench {
namespace {

// Statement lines inside a method body; "@" stands for a generated name and
// "#" for a number.
constexpr std::array<std::string_view, 40> kStatements = {
    "        int @ = Integer.parseInt(text.trim());",
    "        String @ = name.substring(1, 3) + name.toUpperCase();",
    "        double @ = Math.sqrt(x) * Math.PI + (double) count;",
    "        List<String> @ = new ArrayList<>();",
    "        Map<String, Integer> @ = new HashMap<>();",
    "        var @ = Map.of(\"a\", 1, \"b\", 2);",
    "        final long @ = (long) total / #;",
    "        items.add(\"value\" + #);",
    "        counts.put(key, counts.get(key) + 1);",
    "        if (items.isEmpty() && @ != null) {",
    "        } else if (@ > # || flag == false) {",
    "        } else {",
    "        for (int i = 0; i < items.size(); i++) {",
    "        for (int j = # ; j >= 0; j--) {",
    "        for (String s : items) {",
    "        while (count < # && !done) {",
    "        do {",
    "        } while (count > #);",
    "        switch (day) {",
    "            case #:",
    "            default:",
    "                break;",
    "                continue;",
    "        try {",
    "        } catch (IOException e) {",
    "        } finally {",
    "            throw new IllegalArgumentException(\"bad \" + @);",
    "            throw e;",
    "        System.out.println(\"Total: \" + String.format(\"%s is %d\", name, #));",
    "        System.err.println(\"failed: \" + e.getMessage());",
    "        return items.stream().filter(s -> s.isEmpty()).collect(Collectors.toList());",
    "        return;",
    "        super(name, #);",
    "        synchronized (lock) {",
    "        // a line comment with count and total",
    "        /* a block comment on one line */",
    "        Runnable r = () -> System.out.println(@);",
    "        names.forEach(System.out::println);",
    "        this.total = total + values.remove(0);",
    "        }",
};

// Lines that open a block, filled like the statements. Adding, removing or reordering entries in
// either table changes the text for a given seed, so timings from before and after are not
// comparable.
constexpr std::array<std::string_view, 14> kMembers = {
    "package demo.generated;",
    "import java.util.List;",
    "import java.util.Map;",
    "@Override",
    "public class Gen@ extends Base implements Runnable {",
    "    private int count;",
    "    private String name;",
    "    public Gen@(int count, String name) {",
    "    public static void main(String[] args) {",
    "    public int compute@(int a, int b) {",
    "public interface Shape@ {",
    "public enum Color@ {",
    "public record Point@(int x, int y) {",
    "    static {",
};

// Copies the line and replaces each placeholder with a fresh draw, so two placeholders in one line
// are unrelated: "(@ > #" may become "(v517 > 42". Each draw advances the caller's engine.
std::string fill(std::string_view line, std::mt19937& random) {
    std::string out;
    // "@" grows by at most three characters (v999) and "#" by at most one (99), so 8 spare bytes
    // cover a line holding one of each.
    out.reserve(line.size() + 8);
    for (char c : line) {
        if (c == '@') {
            out.push_back('v');
            out += std::to_string(random() % 1000);
        } else if (c == '#') {
            out += std::to_string(random() % 100);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

// Takes remainders of the raw engine output instead of using a standard distribution: the sequence
// of mt19937 is fixed by the C++ standard, while the results of distributions may differ between
// libraries.
std::string generateJava(std::size_t lines, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::string text;
    // 48 bytes a line is only an estimate to save reallocations; the string still grows when it is
    // too low.
    text.reserve(lines * 48);
    std::size_t produced = 0;
    while (produced < lines) {
        text += fill(kMembers[random() % kMembers.size()], random);
        text += "\n\n";
        // Between 8 and 31 statement lines.
        std::size_t body = 8 + random() % 24;
        for (std::size_t i = 0; i < body; ++i) {
            text += fill(kStatements[random() % kStatements.size()], random);
            text += '\n';
        }
        text += "    }\n";
        // The 3 are the member line, the blank line after it and the closing brace. A block thus
        // has 11 to 34 lines, so the text runs at most 33 lines over the request, and a request
        // for 0 lines gives an empty text.
        produced += body + 3;
    }
    return text;
}

}  // namespace Bench
