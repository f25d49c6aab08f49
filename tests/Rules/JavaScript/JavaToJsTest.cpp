/*
 * Checks the Java to JavaScript translation from single lines up to whole sources, by comparing
 * its text with expected text written out in tables. Line tests send Java through the parser for
 * its kind, then through the converter with a scope, whose depth and name count are checked as a
 * side effect. Whole-source tests call the runner, which adds the import header and prefixes field
 * names after conversion. The prefixing is also compared, over a large generated set of texts,
 * with a slower form defined here that applies the names one by one. The expected texts pin
 * present behaviour down to blanks and newlines, so a change in rule order or spacing shows up as
 * a failed row.
 */
#include "Core/Scope.h"
#include "Rules/Java/JavaParser.h"
#include "Rules/JavaScript/JavaToJs.h"
#include "Utils/Regex.h"
#include "Utils/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace Js = Rules::JavaToJs;

// The JavaScript for one source line, classified the way a run classifies it.
std::optional<std::string> convertLine(const std::string& text) {
    // Parser and scope are new on each call, so no row can depend on names or frames left by an
    // earlier one. The size check does not stop the test; if the parser gave no line, at(0) would
    // throw. Even the empty string has to parse to one line, as the row for "" expects.
    Rules::JavaParser parser;
    std::vector<Rules::JavaParser::Line> lines = parser.parse(text);
    EXPECT_EQ(lines.size(), 1u);
    Core::Scope scope;
    return Js::convert(lines.at(0), scope);
}

// Kept apart from the empty string, which is a real result: a blank Java line gives "" while a
// package line gives no value.
const char* const kDropped = nullptr;

// The rows run independently, so a new case can be added anywhere in the table. Where two rules
// could claim a line, the row fixes which one wins.
TEST(JavaToJsTest, ConvertsEachKindOfLine) {
    struct Row {
        const char* java;
        const char* js;  // kDropped: the line gives nothing
    };
    // Some results follow from working on plain text. In "put(Map<String, Integer> m)" the
    // parameter list is cut at the comma inside the type, and the last word of both pieces is
    // kept, giving "Map<String, m". In "int a = 1; System.out.println(a);" the print rule wins and
    // the declaration does not appear in the output. A case label is copied as it stands, so its
    // length() keeps the parentheses that other lines lose.
    const Row rows[] = {
        {"package demo;", kDropped},
        {"@Override", kDropped},
        {"public class Dog extends Animal implements Pet {", "class Dog extends Animal {"},
        {"class Cat {", "class Cat {"},
        {"public interface Shape {", "// interface Shape"},
        {"enum Color {", "const Color = Object.freeze({"},
        {"    public enum Level {", "    const Level = Object.freeze({"},
        {"public record Point(int x, int y) {",
         "class Point {\n  constructor(x, y) {\n    this.x = x;\n    this.y = y;\n  }"},
        {"record Empty() {", "class Empty {\n  constructor() {\n  }"},
        // A one-line record leaves its class open: no closing-brace line follows.
        {"  record P(int x) {}", "  class P {\n    constructor(x) {\n      this.x = x;\n    }"},
        {"    public int add(int a, int b) {", "    add(a, b) {"},
        {"    void put(Map<String, Integer> m) {", "    put(Map<String, m) {"},
        {"    public Foo(int x) {", "    Foo(x) {"},
        // Indented calls look like method headers to the classifier.
        {"    foo(x);", "    foo(x) {"},
        {"        update(a, b);", "        update(a, b) {"},
        {"public static void main(String[] args) {", "main(args) {"},
        {"    int total = 0;", "    const total = 0;"},
        {"        String s = null;", "        const s = null;"},
        {"        var items = new ArrayList<String>();", "        const items = [];"},
        {"        Map<String, Integer> m = new HashMap<>();", "        const m = new Map();"},
        {"    int x = 1; // one", "    const x = 1;"},
        {"    Runnable task = () -> run();", "    const task = () => {run()};"},
        {"    private int count;", "    count = null;"},
        {"System.out.println(x);", "console.log(x);"},
        {"System.out.print(x);", "console.log(x);"},
        {"int a = 1; System.out.println(a);", "console.log(a);"},
        {"    System.out.println(\"n=\" + name.length());",
         "    console.log(\"n=\" + name.length);"},
        // A print whose parenthesis does not close on its line.
        {"        System.out.println(compute(a, b)", "        console.log();"},
        {"        System.err.println(\"failed\");", "        console.error(\"failed\");"},
        {"        System.err.print(err(a)", "        console.error();"},
        {"        if (shape  instanceof  Circle) {", "        if (shape instanceof Circle) {"},
        {"    } else if (x > 0) {", "    } else if (x > 0) {"},
        {"else if (s.isEmpty()) {", "} else if (s.length === 0) {"},
        {"    } else {", "    } else {"},
        {"else {", "} else {"},
        {"for (String s : names) {", "for (const s of names) {"},
        {"for (int i = 0; i < n; i++) {", "for (let i = 0; i < n; i++) {"},
        {"    for (int i = 0; i < list.size(); i++) {",
         "    for (let i = 0; i < list.length; i++) {"},
        {"for (int i = 10; i > 0; i--) {", "for (let i = 10; i > 0; i--) {"},
        {"for (long k = xs.size(); k > lo ; k--) {", "for (let k = xs.length; k > lo; k--) {"},
        // Inclusive counting loops: the "=" of "<=" or ">=" is not part of the bound.
        {"for (int i = 0; i <= n; i++) {", "for (let i = 0; i <= n; i++) {"},
        {"for (int i = 1; i <=  items.size() ; i++) {",
         "for (let i = 1; i <= items.length; i++) {"},
        {"for (int i = n - 1; i >= 0; i--) {", "for (let i = n - 1; i >= 0; i--) {"},
        {"  for (int j = hi; j >=lo; j--) {", "  for (let j = hi; j >= lo; j--) {"},
        {"while (i < 3) {", "while (i < 3) {"},
        {"do {", "do {"},
        {"    } while (i < 3);", "    } while (i < 3);"},
        {"switch (day) {", "switch (day) {"},
        {"    case 1:", "    case 1:"},
        {"    case \"a\".length():", "    case \"a\".length():"},
        {"    default:", "    default:"},
        {"        break;", "        break;"},
        {"        continue;", "        continue;"},
        {"try {", "try {"},
        {"} catch (IOException e) {", "} catch (e) {"},
        {"catch (IOException|RuntimeException ex) {", "} catch (ex) {"},
        {"finally {", "} finally {"},
        {"            throw new IllegalArgumentException(\"bad\");",
         "            throw new TypeError(\"bad\");"},
        {"    throw e; // again", "    throw e;"},
        {"        return count;", "        return count;"},
        {"        return list.size();", "        return list.length;"},
        {"        return;", "        return;"},
        {"        super(name, age);", "        super(name, age);"},
        {"static {", "// static initializer"},
        {"    synchronized (lock) {", "    // synchronized(lock)\n    {"},
        {"    synchronized (a.size()) {", "    // synchronized(a.size()\n    {"},
        {"}", "}"},
        {"        }", "        }"},
        {"// note", "// note"},
        {"\t// tabbed", "\t// tabbed"},
        {"/* one */ int x = 1;", "/* one */ int x = 1;"},
        {"", ""},
        {"   ", ""},
        // A tab gives no indentation.
        {"\treturn x;", "return x;"},
        {"\tint total = 0;", "const total = 0;"},
        {"  \tfoo(x);", "  foo(x) {"},
        // Lines no rule claims: the expression pass, which drops the final ";".
        {"    this.name = name;", "    this.name = name"},
        {"    obj.run(x);  ", "    obj.run(x)"},
        {"    y = (int) total;", "    y = Math.trunc(total)"},
        {"    ch = (char) code;", "    ch = code"},
        {"    list.forEach(Foo::bar);", "    list.forEach(Foo.bar.bind(Foo))"},
        {"    msg = e.getMessage();", "    msg = e.message"},
        {"    why = e.getCause();", "    why = e.cause"},
        {"    name = obj.getClass().getName();", "    name = obj.constructor.name"},
        {"    ok = done && ready;", "    ok = done && ready"},
        {"private int x = 5;", "private int x = 5"},
    };
    for (const Row& row : rows) {
        // Adds the Java line to any failure message, since the assertions below are shared by the
        // whole table.
        SCOPED_TRACE(row.java);
        std::optional<std::string> js = convertLine(row.java);
        // Compares pointers, not text, so a row expecting "" goes to the other branch and must
        // yield a value.
        if (row.js == kDropped) {
            // The streamed *js is evaluated only when the check fails, which is exactly when there
            // is a value to read.
            EXPECT_FALSE(js.has_value()) << *js;
        } else {
            // Must be an ASSERT: it leaves the test before the next line reads an empty optional.
            // The rows after a failing one are then not run.
            ASSERT_TRUE(js.has_value());
            EXPECT_EQ(*js, row.js);
        }
    }
}

// A new scope has depth 1, so a line that opens a frame leaves it at 2. The second half shares one
// scope between lines to check how declared names are recorded.
TEST(JavaToJsTest, BlockOpenersPushAScopeFrameAndDeclarationsDeclare) {
    struct Row {
        const char* java;
        bool pushes;
    };
    // Ending in "{" is not enough to push a frame: else, switch, catch, enum, interface, static
    // and synchronized lines leave the depth alone. A closing brace on a fresh scope also leaves
    // it at 1, so the outermost frame survives.
    const Row rows[] = {
        {"class A {", true},
        {"record R(int a) {", true},
        {"  void f() {", true},
        {"public static void main(String[] a) {", true},
        {"if (a) {", true},
        {"for (X x : xs) {", true},
        {"for (int i = 0; i < n; i++) {", true},
        {"for (int i = n; i > 0; i--) {", true},
        {"while (a) {", true},
        {"do {", true},
        {"try {", true},
        {"} finally {", true},
        {"} else if (a) {", false},
        {"} else {", false},
        {"switch (a) {", false},
        {"} catch (E e) {", false},
        {"enum E {", false},
        {"interface I {", false},
        {"static {", false},
        {"synchronized (a) {", false},
        {"}", false},
        {"int x = 1;", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.java);
        Rules::JavaParser parser;
        std::vector<Rules::JavaParser::Line> lines = parser.parse(row.java);
        // Created inside the loop because the expected depth counts from a fresh scope; a shared
        // one would add up the frames of earlier rows.
        Core::Scope scope;
        ASSERT_TRUE(Js::convert(lines.at(0), scope).has_value());
        EXPECT_EQ(scope.depth(), row.pushes ? 2u : 1u);
    }
    Rules::JavaParser parser;
    Core::Scope scope;
    // Three declarations but two names: x is declared twice and y once, so the count below is 2.
    // This scope has to live across the loop for the repeated x to meet the first.
    for (const auto& line : parser.parse("int x = 1;\nvar x = 2;\nString y = \"\";")) {
        Js::convert(line, scope);
    }
    EXPECT_EQ(scope.topSize(), 2u);
}

// Only a line not made by the classifier can miss its kind's pattern.
TEST(JavaToJsTest, LineThatDoesNotFitItsKindIsTakenAsUnknown) {
    // One scope serves both lines, so the depth check at the end covers both failed conversions
    // together.
    Core::Scope scope;
    // The kind is set by hand against the text: "  x = 1;" has no condition for IF and no type for
    // VAR_DECL. The third value is the indentation, which has to agree with the blanks at the
    // start of the text.
    const Rules::JavaParser::Line lines[] = {
        {"  x = 1;", Rules::JavaParser::Kind::IF, "  "},
        {"  x = 1;", Rules::JavaParser::Kind::VAR_DECL, "  "},
    };
    for (const auto& line : lines) {
        // The fallback is the expression pass, which keeps the two leading blanks and drops the
        // semicolon.
        EXPECT_EQ(Js::convert(line, scope), std::optional<std::string>("  x = 1"));
    }
    // An IF line normally pushes a frame, so this shows that nothing is pushed before the pattern
    // is known to match.
    EXPECT_EQ(scope.depth(), 1u);
}

// Covers what single lines cannot show: the import header, the joining of lines, dropped lines and
// field names gathered across the source.
TEST(JavaToJsTest, RunsWholeSources) {
    struct Row {
        // Used for the failure trace in place of the Java text, which here runs over many lines.
        const char* name;
        std::string java;
        std::string js;
    };
    // The header is followed by one empty line, so a source of imports alone ends in a newline,
    // and the repeated List import appears once. In the Counter row, peek() uses count before its
    // declaration and still gets "this.count", so the names must be gathered before any prefix is
    // written. Prefixing works on text and therefore reaches comments and string literals, but
    // other.count, counter and count() stay as they are.
    const Row rows[] = {
        {"empty source", "", ""},
        {"imports only: header and one empty line",
         "import java.util.List;\nimport java.util.List;\nimport java.util.Scanner;",
         "// List -> Array (built-in)\n// import java.util.Scanner\n"},
        {"header before the body", "import java.lang.Math;\nclass A {\n}",
         "// import java.lang.Math\n\nclass A {\n}"},
        {"no header, dropped lines leave no gap", "package p;\n@Deprecated\nclass A {\n\n}",
         "class A {\n\n}"},
        {"fields prefixed everywhere but in their declarations",
         "public class Counter {\n"
         "    public int peek() {\n"
         "        return count;\n"
         "    }\n"
         "    private int count;\n"
         "    private static String label;\n"
         "    // count items\n"
         "    void setCount(int count) {\n"
         "        this.count = count;\n"
         "        System.out.println(\"count: \" + count + label.length());\n"
         "        for (int i = 0; i <= count; i++) {\n"
         "        }\n"
         "        return this.count + other.count + counter + count();\n"
         "    }\n"
         "}",
         "class Counter {\n"
         "    peek() {\n"
         "        return this.count;\n"
         "    }\n"
         "    count = null;\n"
         "    label = null;\n"
         "    // this.count items\n"
         "    setCount(this.count) {\n"
         "        this.count = this.count\n"
         "        console.log(\"this.count: \" + this.count + this.label.length);\n"
         "        for (let i = 0; i <= this.count; i++) {\n"
         "        }\n"
         "        return this.count + other.count + counter + count();\n"
         "    }\n"
         "}"},
        {"one set of fields for every class of the file",
         "class A {\n  private int size;\n}\nclass B {\n  int f() {\n    return size;\n  }\n}",
         "class A {\n  size = null;\n}\nclass B {\n  f() {\n    return this.size;\n  }\n}"},
        {"multi-line forms joined like single lines",
         "record Pair(int a, int b) {\n}\nsynchronized (this) {\n  System.err.println(a);\n}",
         "class Pair {\n  constructor(a, b) {\n    this.a = a;\n    this.b = b;\n  }\n}\n"
         "// synchronized(this)\n{\n  console.error(a);\n}"},
        {"block comment lines pass through", "/*\n * a;\n */\nint x = 1;",
         "/*\n * a;\n */\nconst x = 1;"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Compares the complete output, so a missing or extra newline at either end also fails.
        EXPECT_EQ(Js::run(row.java), row.js);
    }
}

// The result goes into both method headers and record constructors, so a change here moves rows in
// the line table too.
TEST(JavaToJsTest, CleanParamsKeepsTheLastWordOfEachParameter) {
    struct Row {
        const char* list;
        const char* names;
    };
    // The list is cut at commas and the last word of each piece is kept, which drops annotations,
    // final and types without parsing them. Brackets written after the name belong to that word,
    // hence "args[]", while those in "int[] xs" go with the type. An empty piece in the middle
    // still takes a separator: "int a, , int b" gives "a, , b".
    const Row rows[] = {
        {"int a, int b", "a, b"},
        {"", ""},
        {" \t ", ""},
        {"final String... names", "names"},
        {"int[] xs, String args[]", "xs, args[]"},
        {"Map<String, Integer> m", "Map<String, m"},
        {"@NonNull  final   Foo\tfoo", "foo"},
        {"int a, , int b", "a, , b"},
        {", int b", "b"},  // no separator while the result is still empty
        {"int a,,", "a"},  // trailing empty pieces are dropped
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.list);
        EXPECT_EQ(Js::cleanParams(row.list), row.names);
    }
}

// Produces the body of a record's constructor. The indentation is put before each line as given,
// whether blanks, a tab or nothing.
TEST(JavaToJsTest, BuildAssignmentsWritesOneLinePerComponent) {
    struct Row {
        const char* list;
        const char* indent;
        const char* body;
    };
    // Every assignment ends in a newline, the last one too, so the caller can put the closing
    // brace straight after it. A blank list gives an empty string rather than a lone newline. An
    // empty piece between two commas still takes a line, with no name in it.
    const Row rows[] = {
        {"int x, int y", "    ", "    this.x = x;\n    this.y = y;\n"},
        {"String name", "", "this.name = name;\n"},
        {"", "  ", ""},
        {"  ", "  ", ""},
        {"int a, , int b", "\t", "\tthis.a = a;\n\tthis. = ;\n\tthis.b = b;\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.list);
        EXPECT_EQ(Js::buildAssignments(row.list, row.indent), row.body);
    }
}

// The prefixing as described: name after name, every use of the name
// prefixed, then its "this.this." clean-up. The yardstick for the fast form.
class PrefixByEachName {
  public:
    // Compiles one pattern per name, so an object can be applied to many texts without compiling
    // again. The order of the names is kept because the results can depend on it.
    explicit PrefixByEachName(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            // A use may not follow a word character or a dot, nor be followed by a word character
            // or "(". For "count" this rules out my_count, other.count, counter and count(), while
            // "count (x)" matches because a blank comes first. Quoting makes the dot in a name
            // such as "a.b" stand for itself, so "xa.b" is left alone.
            uses_.push_back(std::make_unique<Utils::Regex>(
                "(?<![\\w.])" + Utils::Regex::quote(name) + "(?![\\w(])"));
            names_.push_back(name);
        }
    }

    // Each name works on the text left by the one before. With {"count", "this"}, "count" becomes
    // "this.count", and then the name "this" matches its first word and gives "this.this.count".
    // In the opposite order "this" finds nothing in "count", and the result is "this.count".
    std::string operator()(std::string text) const {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            const std::string prefixed = "this." + names_[i];
            text = uses_[i]->replaceAllWith(text, [&](const Utils::Match&) { return prefixed; });
            // Needed when the doubled prefix is already in the text: in "this.this.count" the name
            // follows a dot, so the pattern above skips it and this step alone shortens it. It
            // checks no word end, which is why "this.this.counter" is shortened for the name
            // "count" as well.
            text = Utils::Text::replaceLiteral(text, "this.this." + names_[i], prefixed);
        }
        return text;
    }

  private:
    // Runs parallel to uses_: the pattern at an index belongs to the name at the same index, so
    // both must be filled together.
    std::vector<std::string> names_;
    std::vector<std::unique_ptr<Utils::Regex>> uses_;
};

// Adds the names in the order given, so that the same list can drive both forms of the prefixing
// and their results can be compared.
Js::FieldNames fieldsOf(const std::vector<std::string>& names) {
    Js::FieldNames fields;
    for (const std::string& name : names)
        fields.add(name);
    return fields;
}

TEST(JavaToJsTest, AddThisToFieldsPrefixesUses) {
    struct Row {
        const char* text;
        std::vector<std::string> names;
        const char* expected;
    };
    // The literal with the two high bytes is split in two because a hex escape takes in all hex
    // digits that follow, and the "c" of "count" is one. Those bytes do not count as word
    // characters, so the name behind them is still prefixed.
    const Row rows[] = {
        {"return count;", {"count"}, "return this.count;"},
        {"return count;", {}, "return count;"},
        {"return this.count;", {"count"}, "return this.count;"},
        {"other.count + count() + counter + my_count + count2",
         {"count"},
         "other.count + count() + counter + my_count + count2"},
        {"count + counter", {"count", "counter"}, "this.count + this.counter"},
        {"counter+count", {"counter", "count"}, "this.counter+this.count"},
        {"\"count\" // count", {"count"}, "\"this.count\" // this.count"},
        {"(count).size count[0] count (x)",
         {"count"},
         "(this.count).size this.count[0] this.count (x)"},
        {"this.this.count", {"count"}, "this.count"},
        // The clean-up is plain text: it also shortens a longer name.
        {"this.this.counter", {"count"}, "this.counter"},
        {"\xC3\xA9"
         "count",
         {"count"},
         "\xC3\xA9this.count"},
        {"a.b + xa.b", {"a.b"}, "this.a.b + xa.b"},
        // With a field named "this" the names are applied in declaration order.
        {"count", {"this", "count"}, "this.count"},
        {"count", {"count", "this"}, "this.this.count"},
        {"this.x", {"this"}, "this.this.x"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Js::addThisToFields(row.text, fieldsOf(row.names)), row.expected);
        // Holds the reference to the same handwritten results, so the generated comparison in the
        // next test rests on a form that has been checked itself.
        EXPECT_EQ(PrefixByEachName(row.names)(row.text), row.expected);
    }
}

// Nine pieces in texts of zero to four give 1 + 9 + 81 + 729 + 6561 = 7381 texts. With two
// subjects per text and seven name sets that makes 103334 comparisons, so another piece or a
// greater length raises the running time steeply.
TEST(JavaToJsTest, AddThisToFieldsMatchesNameByNamePrefixing) {
    // Every text of up to four of these pieces, for name sets with prefixes
    // of each other, names inside "this" and "this" itself.
    const std::vector<std::string> pieces = {"count", "counter", "this", ".", "(",
                                             " ",     "co",      "unt",  "t"};
    const std::vector<std::vector<std::string>> nameSets = {
        {"count"},      {"count", "counter"}, {"counter", "count"},   {"co", "unt", "count", "t"},
        {"t", "count"}, {"this", "count"},    {"count", "this", "t"},
    };
    std::vector<std::string> texts = {""};
    // Builds the texts length by length: from and to enclose those of the previous length, and
    // each gets every piece appended. The first round extends the empty text into 9 texts, the
    // second extends those 9 into 81.
    for (std::size_t from = 0, length = 0; length < 4; ++length) {
        // Fixed before the inner loop because texts grows inside it; testing against the live size
        // would never end.
        std::size_t to = texts.size();
        for (std::size_t i = from; i < to; ++i) {
            for (const std::string& piece : pieces)
                texts.push_back(texts[i] + piece);
        }
        from = to;
    }
    for (const auto& names : nameSets) {
        Js::FieldNames fields = fieldsOf(names);
        // Built once per name set, outside the text loop, so the patterns are not compiled again
        // for each text.
        PrefixByEachName reference(names);
        for (const std::string& text : texts) {
            // Also behind a "this.this." for the clean-ups to act on.
            for (const std::string& subject : {text, "this.this." + text}) {
                // Stops at the first difference, since one fault could otherwise print thousands
                // of failures. The message reads names.front(), so a name set must not be empty.
                ASSERT_EQ(Js::addThisToFields(subject, fields), reference(subject))
                    << "text \"" << subject << "\", first name " << names.front();
            }
        }
    }
}

TEST(JavaToJsTest, FieldNamesHoldsEachNameOnce) {
    // The repeated "count" is stored once, leaving two names.
    Js::FieldNames fields{"count", "count", "size"};
    EXPECT_EQ(fields.size(), 2u);
    EXPECT_FALSE(fields.empty());
    EXPECT_TRUE(Js::FieldNames().empty());
}

// The two passes differ in purpose: one is for the text of a condition, the other for a whole
// expression, where a closing semicolon is dropped.
TEST(JavaToJsTest, ConditionsAndExpressions) {
    // Outer blanks go and the double blanks around instanceof shrink to one, while isEmpty() turns
    // into a comparison of length with zero.
    EXPECT_EQ(Js::applyAllCond("  a  instanceof  B && list.isEmpty() "),
              "a instanceof B && list.length === 0");
    EXPECT_EQ(Js::applyAll("Integer.parseInt(s);"), "parseInt(s)");
    EXPECT_EQ(Js::applyAll("(x) -> x * 2"), "(x) => {x * 2}");
    // The placeholders take the arguments in order, so %s becomes ${k} and %d becomes ${v}, and
    // the quotes turn into backticks.
    EXPECT_EQ(Js::applyAll("String.format(\"%s=%d\", k, v)"), "`${k}=${v}`");
}

TEST(JavaToJsTest, SharedLinePartHelpers) {
    // The inner parentheses are counted, so the text ends at the one that closes the call, not at
    // the first ")" after b.
    EXPECT_EQ(Js::extractInner("print(a(b), c) + d", "print"), "a(b), c");
    // With no opening parenthesis behind the marker there is nothing to extract, and the result is
    // an empty string rather than an error.
    EXPECT_EQ(Js::extractInner("print x", "print"), "");
    Utils::Regex digits(R"(\d+)"), word(R"([a-z]+)");
    // The order of the patterns decides, not the place in the text: "ab" stands earlier, but
    // digits is tried first and finds "12".
    auto m = Js::firstMatch("ab 12", {&digits, &word});
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->text(), "12");
    EXPECT_FALSE(Js::firstMatch("--", {&digits, &word}).has_value());
}

}  // namespace
