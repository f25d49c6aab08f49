/*
 * Pins how JavaParser sorts lines of Java source into kinds, with classify for one line and parse
 * for a whole text. The reading goes by patterns and not by Java's grammar, so the tables also
 * record odd results, such as an indented call counted as METHOD_DEF. parse adds what a single
 * line cannot show: where the text is cut, and block comments that carry on from line to line.
 * Results are compared by the names from kindName, which a test of their own checks at the end.
 */
#include "Rules/Java/JavaParser.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Rules::JavaParser;
using Rules::kindName;

// The kinds of a parsed text, joined with blanks.
std::string kinds(std::string_view source) {
    // A new parser for each text, so a comment left open in one source cannot colour the next.
    JavaParser parser;
    std::string out;
    for (const JavaParser::Line& line : parser.parse(source)) {
        // The blank goes in front of every kind but the first. An empty result therefore means
        // that there were no lines, while BLANK means one blank line.
        if (!out.empty())
            out += ' ';
        out += kindName(line.kind);
    }
    return out;
}

TEST(JavaParserTest, ClassifiesSingleLines) {
    // The text is an owned string that lives as long as the table, so what classify hands back can
    // be compared after the call.
    struct Row {
        std::string text;
        std::string_view kind;
        std::string_view indent;
    };
    // Indent is the run of leading spaces alone: a tab ends it, yet the line is still classified.
    // Several rows show a line falling through to a later step. An indented loop starting at 0 is
    // FOR_I; with start in place of the number it fails that pattern and ends as METHOD_DEF, and
    // without the indentation that fails too and OTHER is left.
    const Row rows[] = {
        // Blank, by the exact whitespace set.
        {"", "BLANK", ""},
        {"   ", "BLANK", "   "},
        {"\t", "BLANK", ""},
        {"\r", "BLANK", ""},
        {"\xE3\x80\x80", "BLANK", ""},  // U+3000
        {"\xC2\xA0", "OTHER", ""},      // a no-break space is not blank
        {"\xC2\xA0int x = 1;", "OTHER", ""},
        // Declarations at the top of a file.
        {"package com.example;", "PACKAGE", ""},
        {"import java.util.List;", "IMPORT", ""},
        {"import java.util.*;", "IMPORT", ""},
        {"import static java.lang.Math.*;", "OTHER", ""},
        {"@Override", "ANNOTATION", ""},
        {"@Override public String toString() {", "ANNOTATION", ""},
        {"  // note", "COMMENT", "  "},
        {"/* a */ int x = 1;", "COMMENT", ""},
        // Closing braces and what may follow them.
        {"}", "CLOSE_CURLY", ""},
        {"}\r", "CLOSE_CURLY", ""},
        {"  }  ", "CLOSE_CURLY", "  "},
        {"} // end", "OTHER", ""},
        {"} else {", "ELSE", ""},
        {"} else if (a > b) {", "ELSE_IF", ""},
        {"} while (i < 3);", "DO_WHILE_END", ""},
        {"} catch (IOException e) {", "CATCH", ""},
        {"} finally {", "FINALLY", ""},
        // Type and member headers.
        {"public static void main(String[] args) {", "MAIN_DEF", ""},
        {"public record Point(int x, int y) {", "RECORD_DEF", ""},
        {"enum Color { RED, GREEN }", "ENUM_DEF", ""},
        {"public class Foo extends Bar implements A, B {", "CLASS_DEF", ""},
        {"public static class Inner {", "OTHER", ""},
        {"interface Shape {", "INTERFACE_DEF", ""},
        {"    static {", "STATIC_INIT", "    "},
        {"synchronized (lock) {", "SYNCHRONIZED", ""},
        {"public Foo(int x) {", "METHOD_DEF", ""},
        {"  public int add(int a, int b) throws IOException {", "METHOD_DEF", "  "},
        // Switches and jumps; "\s*$" absorbs a final CR.
        {"switch (x) {", "SWITCH", ""},
        {"case 1:", "CASE", ""},
        {"  case FOO:\r", "CASE", "  "},
        {"case 1: return;", "OTHER", ""},
        {"default:", "DEFAULT_CASE", ""},
        {"  break;  ", "BREAK", "  "},
        {"break;\r", "BREAK", ""},
        {"continue;", "CONTINUE", ""},
        // Loops.
        {"    for (String s : list) {", "FOR_EACH", "    "},
        {"    for (int i = 0; i < n; i++) {", "FOR_I", "    "},
        {"for (int i = n - 1; i >= 0; i--) {", "FOR_I_DOWN", ""},
        {"for (int i = start; i < n; i++) {", "OTHER", ""},
        {"    for (int i = start; i < n; i++) {", "METHOD_DEF", "    "},
        {"do {", "DO_WHILE", ""},
        {"do {\r", "DO_WHILE", ""},
        {"while (i < 3) {", "WHILE", ""},
        // Conditionals are prefix tests.
        {"if (x) return y;", "IF", ""},
        {"else {", "ELSE", ""},
        {"elseCount = 1;", "ELSE", ""},
        {"finallyDone = true;", "FINALLY", ""},
        // Try: "try" and "try {" must be the whole line.
        {"try {", "TRY", ""},
        {"try", "TRY", ""},
        {"try\r", "TRY", ""},
        {"try { ", "OTHER", ""},
        {"try {\r", "OTHER", ""},
        {"catch (IOException|RuntimeException e) {", "CATCH", ""},
        {"} catch (IOException | RuntimeException e) {", "OTHER", ""},
        // Throws and super calls.
        {"throw new IllegalStateException(\"bad\");", "THROW", ""},
        {"throw e;", "THROW", ""},
        {"throw new X(a(b));", "METHOD_DEF", ""},
        {"super(name);", "SUPER_CALL", ""},
        {"    super(f(a));", "METHOD_DEF", "    "},
        {"super.run();", "OTHER", ""},
        // Returns: "$" accepts a final CR, the whole test does not.
        {"return;", "RETURN_VOID", ""},
        {"return;\r", "OTHER", ""},
        {"return;  ", "OTHER", ""},
        {"return ;", "RETURN", ""},
        {"return x;\r", "RETURN", ""},
        {"return x; // note", "OTHER", ""},
        // Prints are found anywhere in a line.
        {"System.out.println(\"hi\");", "SYSOUT", ""},
        {"x = f(); System.out.println(x);", "SYSOUT", ""},
        {"System.out.printf(\"%d\", x);", "OTHER", ""},
        {"System.err.print(x);", "SYSERR", ""},
        // Fields and locals.
        {"private int y;", "FIELD_DECL", ""},
        {"private int x = 5;", "OTHER", ""},
        {"static final int LIMIT = 10;", "OTHER", ""},
        {"private Map<String, Integer> m;", "OTHER", ""},
        {"int count;", "OTHER", ""},
        {"final int z = 2;", "VAR_DECL", ""},
        {"    int x = 1;", "VAR_DECL", "    "},
        {"\t  int x = 1;", "VAR_DECL", ""},
        {"  \tint x = 1;", "VAR_DECL", "  "},
        {"int[] a = new int[5];", "OTHER", ""},
        {"String[] parts = new String[2];", "OTHER", ""},
        {"Map<String, Integer> m = new HashMap<>();", "VAR_DECL", ""},
        {"var list = new ArrayList<String>();", "VAR_DECL", ""},
        // Anything shaped like a header after an indentation of two or more.
        {"    update(x);", "METHOD_DEF", "    "},
        {"update(x);", "OTHER", ""},
        {" update(x);", "OTHER", " "},
        {"    this(x);", "METHOD_DEF", "    "},
        {"new Foo(x);", "METHOD_DEF", ""},
        {"    obj.run(x);", "OTHER", "    "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("\"" + row.text + "\"");
        // Each row has its own parser, so no row depends on the ones before it and rows can be
        // added or moved freely.
        JavaParser parser;
        JavaParser::Line line = parser.classify(row.text);
        EXPECT_EQ(kindName(line.kind), row.kind);
        EXPECT_EQ(line.indent, row.indent);
        // The text comes back whole, with its indentation and a final carriage return still in it.
        EXPECT_EQ(line.text, row.text);
    }
}

TEST(JavaParserTest, ParseCutsAtLineFeedsOnly) {
    const std::string source = "a\n\nb\n";
    JavaParser parser;
    std::vector<JavaParser::Line> lines = parser.parse(source);
    // Three lines and not four: the line feed after b ends that line and does not begin another.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "a");
    EXPECT_EQ(lines[1].text, "");
    EXPECT_EQ(lines[1].kind, JavaParser::Kind::BLANK);
    // b stands at offset 3, behind a and two line feeds, and its text stops before the closing
    // line feed.
    EXPECT_EQ(lines[2].text, "b");
    // The lines are views into the source, not copies.
    EXPECT_EQ(lines[2].text.data(), source.data() + 3);

    // Empty lines at the end are dropped, so line feeds alone give no lines at all. The empty text
    // is the exception and gives one blank line. Java's String.split behaves the same way. Empty
    // lines in the middle stay, as the one between a and b above does.
    EXPECT_EQ(kinds(""), "BLANK");
    EXPECT_EQ(kinds("\n\n"), "");
    EXPECT_EQ(kinds("}\n\n\n"), "CLOSE_CURLY");
}

TEST(JavaParserTest, KeepsCarriageReturnsInTheLineText) {
    const std::string source = "class A {\r\n    int x = 1;\r\n    return;\r\n}\r\n";
    JavaParser parser;
    std::vector<JavaParser::Line> lines = parser.parse(source);
    // The final CR LF adds no fifth line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "class A {\r");
    EXPECT_EQ(lines[1].indent, "    ");
    // The carriage return that stays in the text can change the kind. RETURN_VOID must cover the
    // whole line, so return; followed by a CR becomes OTHER, while the class header, the local and
    // the brace tolerate it.
    EXPECT_EQ(kinds(source), "CLASS_DEF VAR_DECL OTHER CLOSE_CURLY");
}

TEST(JavaParserTest, TracksBlockComments) {
    struct Row {
        const char* name;
        const char* source;
        std::string_view kinds;
    };
    // A comment opens only where the line begins with the opener, after optional spaces, and does
    // not close it again. It ends at a line whose closer has nothing but blanks behind it. In the
    // second row the closer is followed by foo();, so that line and the next remain COMMENT until
    // the bare closer, and only then is int x a VAR_DECL. Blank lines stay BLANK even inside a
    // comment, and an opener after code leaves the following lines to the ordinary patterns.
    const Row rows[] = {
        {"doc comment with a blank line", "/**\n * text\n\n */\nint x = 1;",
         "COMMENT COMMENT BLANK COMMENT VAR_DECL"},
        {"code after the close keeps it open", "/* open\n */ foo();\n still\n*/\nint x = 1;",
         "COMMENT COMMENT COMMENT COMMENT VAR_DECL"},
        {"a nested opener changes nothing", "/* open\n/* nested\n*/\nreturn;",
         "COMMENT COMMENT COMMENT RETURN_VOID"},
        {"one-line comment opens nothing", "/* a */ /* b\nint x = 1;", "COMMENT VAR_DECL"},
        {"an opener after code opens nothing", "int x = 1; /* start\n * more\n */\nint y = 2;",
         "VAR_DECL OTHER OTHER VAR_DECL"},
        {"left open to the end", "/*\nint x = 1;\n\n}", "COMMENT COMMENT BLANK COMMENT"},
        {"CR LF line ends", "/*\r\n text\r\n */\r\nbreak;\r\n", "COMMENT COMMENT COMMENT BREAK"},
        {"blanks after the close", "  /* a\n  b */  \t\n  }", "COMMENT COMMENT CLOSE_CURLY"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The whole sequence is compared at once, so a comment that ends one line early or late
        // shows in the kinds after it.
        EXPECT_EQ(kinds(row.source), row.kinds);
    }
}

TEST(JavaParserTest, LeadingSpacesStopsAtTheFirstOtherCharacter) {
    EXPECT_EQ(JavaParser::leadingSpaces(""), "");
    EXPECT_EQ(JavaParser::leadingSpaces("   "), "   ");
    // The tab ends the run although a further space follows it, so the result is two characters
    // long.
    EXPECT_EQ(JavaParser::leadingSpaces("  \t x"), "  ");
    // A no-break space is two bytes in UTF-8 and neither is the plain space, so nothing is
    // counted.
    EXPECT_EQ(JavaParser::leadingSpaces("\xC2\xA0 x"), "");
}

TEST(JavaParserTest, NamesEveryKindOnce) {
    // A set drops duplicates, so two kinds sharing a name would leave it one short.
    std::set<std::string_view> names;
    // Walks the enumerators by number, which relies on their running from 0 without gaps and on
    // OTHER being last. A kind placed after OTHER would not be visited.
    for (int i = 0; i <= static_cast<int>(JavaParser::Kind::OTHER); ++i) {
        names.insert(kindName(static_cast<JavaParser::Kind>(i)));
    }
    // This number has to change together with the enumeration. With 41 distinct names, the values
    // run from 0 to 40.
    EXPECT_EQ(names.size(), 41u);
    // A few fixed pairs, because distinct names alone would not reveal two that had been swapped.
    EXPECT_EQ(kindName(JavaParser::Kind::PACKAGE), "PACKAGE");
    EXPECT_EQ(kindName(JavaParser::Kind::SUPER_METHOD), "SUPER_METHOD");
    EXPECT_EQ(kindName(JavaParser::Kind::STATIC_INIT), "STATIC_INIT");
    EXPECT_EQ(kindName(JavaParser::Kind::OTHER), "OTHER");
}

}  // namespace
