/*
 * Checks the guessing of a text's language from typical marks in its lines. score rates one line
 * for one named language, and dominant adds such scores over the lines of a text and returns the
 * language with the highest total, or "unknown" when nothing scored.
 */
#include "Core/Scorer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Core::Scorer::dominant;
using Core::Scorer::score;

TEST(ScorerTest, LineScores) {
    struct Row {
        std::string line;
        int java, javascript, python;
    };
    // One line can earn points for several languages, as "import os" does with 3 for Java and 2
    // for Python. A trailing carriage return matters: "int x = 5;" earns 3 for Java, but with "\r"
    // at its end it earns 0.
    const Row rows[] = {
        {"import os", 3, 0, 2},
        {"import java.util.List;", 4, 0, 0},
        {"package demo;", 4, 0, 0},
        {"f => None", 0, 2, 2},
        {"System.out.print(x);", 1, 0, 3},
        {"System.out.println(x);", 4, 0, 0},
        {"x = 1", 0, 0, 0},
        {"int x = 5;", 3, 0, 0},
        {"int x = 5;\r", 0, 0, 0},
        {"    def f():", 0, 0, 5},
        {"// public note", 3, 0, 0},
        {"public static String name(int a) {", 5, 0, 0},
        {"@Override public String toString() {", 7, 0, 0},
        {"\t@Deprecated", 2, 0, 0},
        {"printer(x)", 0, 0, 0},
        {"const f = (a) => a === b;", 1, 7, 0},
        {"let x = 1", 0, 3, 0},
        {"var y", 0, 3, 0},
        {"function go() {", 0, 3, 0},
        {"console.log(a !== b)", 0, 5, 0},
        {"if x is None or True:", 0, 0, 4},
        {"print(False)", 0, 0, 5},
        {"x=> y", 0, 2, 0},
        {"Integer count", 0, 0, 0},
        {"points(int)", 0, 0, 0},
        {"String  s", 2, 0, 0},
        {"long_name x", 0, 0, 0},
        {"", 0, 0, 0},
        {" \t ", 0, 0, 0},
        {"Public Static", 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(score(row.line, "java"), row.java);
        EXPECT_EQ(score(row.line, "javascript"), row.javascript);
        EXPECT_EQ(score(row.line, "python"), row.python);
    }
}

TEST(ScorerTest, OtherLanguageWordsScoreNothing) {
    // Language words must be the full lower-case names; short forms, other cases and unknown
    // languages give 0 instead of an error.
    for (const char* word : {"js", "py", "Java", "kotlin", ""}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(score("public int x = 1;", word), 0);
    }
}

TEST(ScorerTest, DominantLanguage) {
    struct Row {
        std::string text;
        const char* language;
    };
    // Single-line rows follow from the scores above. "f => None" has 2 for JavaScript and 2 for
    // Python, and the tie goes to JavaScript; "System.out.print(x);" has 1 for Java and 3 for
    // Python. Ties are settled in the order Java, JavaScript, Python. The "\r\n" row shows that
    // the carriage return is still on the line when it is scored.
    const Row rows[] = {
        {"import os", "java"},
        {"f => None", "javascript"},
        {"System.out.print(x);", "python"},
        {"x = 1", "unknown"},
        {"int x = 5;", "java"},
        {"int x = 5;\r\n", "unknown"},
        {"", "unknown"},
        {"\n\n  \n", "unknown"},
        {"def f():\n    print(x)\n", "python"},
        {"let a = 1;\nlet b = 2;\n", "javascript"},
        // Totals add up over the lines: 3 + 3 for Python beat 4 for Java.
        {"import a;\ndef g\nprint(", "python"},
        // A tie goes to the earlier language.
        {"def f\nlet g", "javascript"},
        {"public x\nlet y", "java"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(dominant(row.text), row.language);
    }
}

}  // namespace
