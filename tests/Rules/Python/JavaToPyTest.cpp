/*
 * Checks the Java to Python translation by comparing converted lines, whole sources and the
 * smaller text helpers with expected text in tables. A line is classified, then converted with a
 * scope and a list of block labels, both of which the converter changes as blocks open and close.
 * Most line tests start with both empty, while the tests of labels and declarations carry them
 * from row to row, so there the order of rows matters. Whole-source tests add the import header,
 * dropped lines and the joining of the output.
 */
#include "Core/Scope.h"
#include "Rules/Java/JavaParser.h"
#include "Rules/Python/JavaToPy.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Rules::JavaParser;
namespace Py = Rules::JavaToPy;

// One source line classified and converted on its own, as the first line of
// a translation.
std::optional<std::string> convertLine(std::string_view text) {
    // Classifies the text directly instead of parsing a source, so the text is taken as one line.
    // Scope and labels are discarded on return, which keeps the rows independent of each other.
    JavaParser parser;
    Core::Scope scope;
    std::vector<std::string> labels;
    return Py::convert(parser.classify(text), scope, labels);
}

struct LineRow {
    const char* java;
    const char* python;  // null: the line is dropped
};

// Takes a half-open range, so tables of different lengths can share the checks. Rows are compared
// in order and keep no state between them.
void expectLines(const LineRow* begin, const LineRow* end) {
    for (const LineRow* row = begin; row != end; ++row) {
        SCOPED_TRACE(row->java);
        const std::optional<std::string> got = convertLine(row->java);
        // Null means that the line vanishes from the output; a row with "" instead expects an
        // empty line to be kept.
        if (row->python == nullptr) {
            EXPECT_FALSE(got.has_value()) << *got;
        } else {
            // A failure here returns from this helper, not from the test that called it, and skips
            // the remaining rows. The callers have nothing after the call that relies on it.
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, row->python);
        }
    }
}

// Blocks lose their braces here, so the leading blanks of the results carry the structure and are
// compared exactly.
TEST(JavaToPyConvert, OneLinePerKind) {
    // A do loop becomes "while True:", and its closing condition becomes a break test inside the
    // body. That line is therefore indented four deeper than the Java one: 8 blanks before "}
    // while (i < 3);" turn into 12. In a catch with several types the first decides, so
    // "IOException|RuntimeException" gives IOError, and a type without a mapping, such as MyError,
    // keeps its name. A break is dropped while a continue stays.
    static const LineRow rows[] = {
        {"package demo;", nullptr},
        {"@Override", nullptr},
        {"public class Dog extends Animal implements Pet {", "class Dog(Animal):"},
        {"class Cat {", "class Cat:"},
        {"public interface Shape {", "# interface Shape"},
        {"    public int add(int a, int b) {", "    def add(self, a, b):"},
        {"    public void run() {", "    def run(self):"},
        {"public static void main(String[] args) {", "def main(args):"},
        {"    private int count;", "    self.count = None"},
        {"        String s = null;", "        s = None"},
        {"    var total = 0;", "    total = 0"},
        {"        Runnable task = () -> run();", "        task = lambda : run()"},
        {"        System.out.println(\"Total: \" + total);", "        print(\"Total: \" + total)"},
        {"x = f(); System.out.println(x);", "print(x)"},
        {"        if (shape instanceof Circle) {", "        if isinstance(shape, Circle):"},
        {"    } else if (x > 0) {", "    elif x > 0:"},
        {"    } else {", "    else:"},
        {"        for (String name : names) {", "        for name in names:"},
        {"    while (i < n) {", "    while i < n:"},
        {"        do {", "        while True:"},
        {"        } while (i < 3);", "            if not (i < 3): break"},
        {"        switch (day) {", "        match day:"},
        {"            case 1:", "            case 1:"},
        {"            default:", "            case _:"},
        {"        break;", nullptr},
        {"            continue;", "            continue"},
        {"        try {", "        try:"},
        {"        } catch (IOException|RuntimeException e) {", "        except IOError as e:"},
        {"} catch (MyError e) {", "except MyError as e:"},
        {"        } finally {", "        finally:"},
        {"            throw new IllegalArgumentException(\"bad\");",
         "            raise ValueError(\"bad\")"},
        {"    throw e;", "    raise e"},
        {"        return count;", "        return count"},
        {"        return;", "        return"},
        {"        super(name, age);", "        super().__init__(name, age)"},
        {"    static {", "    # static initializer"},
        {"        synchronized (this) {", "        # synchronized block"},
        {"}", nullptr},
        {"// note", "// note"},
        {"   /* a */ x = 1;", "   /* a */ x = 1;"},
        {"", ""},
        {"    this.name = name;", "    self.name = name"},
    };
    expectLines(std::begin(rows), std::end(rows));
}

// These conversions return several lines in one string, so the indentation of the Java line has to
// be repeated after each newline inside it.
TEST(JavaToPyConvert, MultiLineHeadersIndentEveryLine) {
    // For "  record P(final int x) {" the class stands at 2 blanks, __init__ at 6 and the
    // assignment at 10. A record without components gets pass, as Python needs a statement in the
    // body, and its header reads "(self, )", where Python accepts the trailing comma. Record texts
    // end in a newline of their own.
    static const LineRow rows[] = {
        {"public enum Color {", "from enum import Enum\nclass Color(Enum):"},
        {"  enum Color {", "  from enum import Enum\n  class Color(Enum):"},
        {"public record Point(int x, int y) {",
         "class Point:\n    def __init__(self, x, y):\n        self.x = x\n        self.y = y\n"},
        {"record Empty() {", "class Empty:\n    def __init__(self, ):\n        pass\n"},
        {"  record P(final int x) {",
         "  class P:\n      def __init__(self, x):\n          self.x = x\n"},
        {"        System.err.println(\"failed\");",
         "        import sys\n        print(\"failed\", file=sys.stderr)"},
    };
    expectLines(std::begin(rows), std::end(rows));
}

TEST(JavaToPyConvert, Traps) {
    // Indentation decides how a bare call is read: "    update(a, b);" is taken as a method
    // header, but the same text at the margin stays a call. An import line is converted here like
    // any other text, because the header is built when a whole source is run.
    static const LineRow rows[] = {
        // Indented calls and constructors look like method headers.
        {"    public Foo(int x) {", "    def Foo(self, x):"},
        {"    update(a, b);", "    def update(self, a, b):"},
        {"update(a, b);", "update(a, b)"},
        // A tab is no indentation: the output starts at the margin.
        {"\tint x = 1;", "x = 1"},
        {"\tSystem.out.println(x);", "print(x)"},
        {"  \tpublic void run() {", "  def run(self):"},
        // A print whose parenthesis closes on a later line loses its arguments.
        {"        System.out.println(compute(a, b)", "        print()"},
        {"    System.err.print(\"a\" +", "    import sys\n    print(, file=sys.stderr)"},
        // The plain replacements reach inside words.
        {"    nullable = true;", "    Noneable = True"},
        {"    ok = done&&ready;", "    ok = doneandready"},
        {"x = apply(Util::twice);", "x = apply(Util.twice)"},
        {"super.run();", "super().run()"},
        {"c = (char) code;", "c = code"},
        {"        return count;\r", "        return count"},
        {"import java.util.List;", "import java.util.List"},
    };
    expectLines(std::begin(rows), std::end(rows));
}

// A range in Python leaves out its end value, so inclusive Java bounds have to be moved by one in
// the direction of counting.
TEST(JavaToPyConvert, CountingLoops) {
    // For "i <= n" with n = 3, range(0, n + 1) runs from 0 to 3. For "i = n - 1; i >= 0" it
    // becomes range(2, 0 - 1, -1), which visits 2, 1 and 0. The shift is appended as text and not
    // worked out, hence "0 - 1" rather than "-1".
    static const LineRow rows[] = {
        {"        for (int i = 0; i < n; i++) {", "        for i in range(0, n):"},
        {"for (long i = 2; i < list.size(); i++) {", "for i in range(2, len(list)):"},
        {"for (int i = 0; i <= n; i++) {", "for i in range(0, n + 1):"},
        {"for (int i = 1; i <= list.size(); i++) {", "for i in range(1, len(list) + 1):"},
        {"        for (int i = 10; i > 0; i--) {", "        for i in range(10, 0, -1):"},
        {"for (int i = n - 1; i >= 0; i--) {", "for i in range(n - 1, 0 - 1, -1):"},
        {"for (int i = items.size() - 1; i >= 0; i--) {",
         "for i in range(len(items) - 1, 0 - 1, -1):"},
        {"for (int i = n; i>=lo; i--) {", "for i in range(n, lo - 1, -1):"},
    };
    expectLines(std::begin(rows), std::end(rows));
}

// The lines are made by hand with a kind that their text need not fit, to reach the fallback that
// rewrites a line as plain text and keeps its indentation.
TEST(JavaToPyConvert, LineWhosePatternDoesNotMatchIsRewrittenAsOther) {
    Core::Scope scope;
    std::vector<std::string> labels;
    const JavaParser::Line declared{"x = y;", JavaParser::Kind::VAR_DECL, ""};
    EXPECT_EQ(Py::convert(declared, scope, labels), "x = y");
    const JavaParser::Line headed{"  f(true);", JavaParser::Kind::CLASS_DEF, "  "};
    EXPECT_EQ(Py::convert(headed, scope, labels), "  f(True)");
    const JavaParser::Line superMethod{"  super.go();", JavaParser::Kind::SUPER_METHOD, "  "};
    EXPECT_EQ(Py::convert(superMethod, scope, labels), "  super().go()");
    // CLASS_DEF normally adds a label, so an empty list shows that a line whose pattern fails
    // opens no block.
    EXPECT_TRUE(labels.empty());
}

// The rows form one running program: the labels and depth in a row are the state after that line
// and all lines before it. Inserting or moving a row changes the expected values of those that
// follow.
TEST(JavaToPyConvert, BlockLabelsAndScopeFollowOpenersAndClosingBraces) {
    struct Row {
        const char* java;
        // The whole stack from the outermost block inwards, not just the label added by this line.
        std::vector<std::string> labels;
        // Counts the outermost frame too, so it starts at 1 and stays there when a closing brace
        // comes first.
        std::size_t depth;
    };
    // Pushes and pops need not balance: a closing brace always pops a frame.
    static const Row rows[] = {
        {"}", {}, 1},
        {"class A {", {"class"}, 2},
        {"    public void f() {", {"class", "def"}, 3},
        {"        switch (x) {", {"class", "def", "match"}, 3},
        {"            case 1:", {"class", "def", "match"}, 3},
        {"        }", {"class", "def"}, 2},
        {"        try {", {"class", "def", "try"}, 3},
        {"        } finally {", {"class", "def", "try", "finally"}, 3},
        {"        }", {"class", "def", "try"}, 2},
        {"        } else if (a) {", {"class", "def", "try"}, 2},
        {"        for (int i = 0; i < n; i++) {", {"class", "def", "try", "for"}, 3},
        {"        do {", {"class", "def", "try", "for", "while"}, 4},
        {"public enum E {", {"class", "def", "try", "for", "while", "enum"}, 5},
        {"}", {"class", "def", "try", "for", "while"}, 4},
    };
    // These three live outside the loop on purpose, since the test is about what one line leaves
    // for the next.
    JavaParser parser;
    Core::Scope scope;
    std::vector<std::string> labels;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.java);
        // The result is ignored because the side effects are what matters. A switch adds the label
        // "match" but no frame, so its closing brace removes that label and takes the depth from 3
        // to 2. A finally adds its label and a frame on top of those of try, while "else if"
        // changes neither. A do line is labelled "while", after the loop it turns into.
        Py::convert(parser.classify(row.java), scope, labels);
        EXPECT_EQ(labels, row.labels);
        EXPECT_EQ(scope.depth(), row.depth);
    }
}

// Two names remain from four lines: x and s. The plain assignment "x = 2;" declares nothing, and
// the second declaration of x meets the one already recorded.
TEST(JavaToPyConvert, DeclarationsRecordTheirNameOnce) {
    JavaParser parser;
    Core::Scope scope;
    std::vector<std::string> labels;
    for (const char* java : {"int x = 1;", "    x = 2;", "var x = 3;", "String s = \"a\";"}) {
        Py::convert(parser.classify(java), scope, labels);
    }
    EXPECT_EQ(scope.topSize(), 2u);
}

TEST(JavaToPyRun, WholeSources) {
    struct Row {
        const char* java;
        const char* python;
    };
    // Imports that map to the same line give it once, as List and ArrayList do, and one empty line
    // parts the header from the body. Closing braces leave no line behind, but the blank line
    // between two members is kept. The record's result ends in a newline because its converted
    // text brings one along, while a source of line breaks alone gives an empty string.
    static const Row rows[] = {
        {"import java.lang.Math;\nclass A {\n}",
         "import math\n# import java.lang.Math\n\nclass A:"},
        {"import java.util.List;\nimport java.util.ArrayList;\nclass A {\n}",
         "# list (built-in)\n\nclass A:"},
        {"import java.math.BigDecimal;\nx = 1;",
         "import math\nfrom decimal import Decimal\n\nx = 1"},
        {"class A {\n    private int n;\n\n    int get() {\n        return n;\n    }\n}\n",
         "class A:\n    self.n = None\n\n    def get(self):\n        return n"},
        {"record P(int x) {\n}", "class P:\n    def __init__(self, x):\n        self.x = x\n"},
        {"/*\n * a\n */\nint x = 1;", "/*\n * a\n */\nx = 1"},
        {"package p;\n@Override\n}\n", ""},
        {"", ""},
        {"\n\n", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.java);
        // Compares the full text, so the absence of a header in a source without imports is
        // checked as well.
        EXPECT_EQ(Py::run(row.java), row.python);
    }
}

TEST(JavaToPyApplyAll, OwnStepsAfterTheSharedOnes) {
    struct Row {
        const char* java;
        const char* python;
    };
    // The comparison with null becomes "is None" as a whole, not "== None". A lone "!" is left as
    // it is, although && and || are replaced. Removing a cast at the end can leave a blank: "y
    // (char)" gives "y ", but in "y; (char) " the blanks go together with the semicolon.
    static const Row rows[] = {
        {"  this.total + this.count;  ", "self.total + self.count"},
        {"a || b && !c", "a or b and !c"},
        {"x == null", "x is None"},
        {"(x) -> x * 2", "lambda x: x * 2"},
        {"super.size(a)", "super().size(a)"},
        {"y (char)", "y "},
        {"y; (char) ", "y"},
        {"y;;", "y"},
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.java);
        EXPECT_EQ(Py::applyAll(row.java), row.python);
    }
    EXPECT_EQ(Py::applyAllCond(" a instanceof B && ok "), "isinstance(a, B) and ok");
    // The condition form trims its result, so the blank that applyAll leaves for the same input is
    // gone.
    EXPECT_EQ(Py::applyAllCond("y (char)"), "y");
}

// The second argument says whether "self" leads the list, which separates methods from functions
// such as main that have no instance.
TEST(JavaToPyParams, CleanParams) {
    using Py::SelfParam;
    struct Row {
        const char* params;
        SelfParam self;
        const char* python;
    };
    // With self in front, the first parameter needs a separator, and an empty list gives "self"
    // without a trailing comma. Trailing empty pieces vanish, so ",," gives just "self", but an
    // empty piece in the middle keeps its place, as in "self, a, , b".
    static const Row rows[] = {
        {"int a, int b", SelfParam::With, "self, a, b"},
        {"", SelfParam::With, "self"},
        {"  ", SelfParam::Without, ""},
        {"final String... names", SelfParam::Without, "names"},
        {"int a, , int b", SelfParam::With, "self, a, , b"},
        {", int b", SelfParam::Without, "b"},
        {"@Nonnull List<String>\titems, int[] xs", SelfParam::Without, "items, xs"},
        {",,", SelfParam::With, "self"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.params);
        EXPECT_EQ(Py::cleanParams(row.params, row.self), row.python);
    }
}

// Gives the body of a record's __init__, with the indentation repeated before each line and a
// newline after each.
TEST(JavaToPyParams, BuildPyAssignments) {
    struct Row {
        const char* components;
        const char* indent;
        const char* python;
    };
    // A blank list gives "pass", since a Python body may not be empty. The test for that looks at
    // the list itself: "," is not blank, yet holds no component, and so gives an empty string.
    static const Row rows[] = {
        {"int x", "    ", "    self.x = x\n"},
        {"int x, String name", "", "self.x = x\nself.name = name\n"},
        {" ", "  ", "  pass\n"},
        {"", "", "pass\n"},
        {",", "  ", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.components);
        EXPECT_EQ(Py::buildPyAssignments(row.components, row.indent), row.python);
    }
}

TEST(JavaToPyParts, ExtractInnerAndFirstMatch) {
    struct Row {
        const char* text;
        const char* marker;
        const char* inner;
    };
    // The text between the marker and the parenthesis is skipped, so the marker "System.out.print"
    // also serves println. Parentheses are counted without regard to quotes: in print(")", b) the
    // one inside the string closes the call, and a single quote mark is left. A call that does not
    // close on the line gives an empty string.
    static const Row rows[] = {
        {"print(a(b), c) + d", "print", "a(b), c"},
        {"x", "print", ""},
        {"print x", "print", ""},
        {"print(\")\", b)", "print", "\""},
        {"System.out.println(x)", "System.out.print", "x"},
        {"print((a)", "print", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Py::extractInner(row.text, row.marker), row.inner);
    }

    const Utils::Regex digits(R"((\d+))");
    const Utils::Regex word(R"((\w+))");
    // The digits pattern is listed first and wins, although \w+ would match "ab" at the start of
    // the text.
    const auto match = Py::firstMatch("ab 12", {&digits, &word});
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->group(1), "12");
    // Neither pattern finds anything in "--", and the result is then an empty optional rather than
    // an empty match.
    EXPECT_FALSE(Py::firstMatch("--", {&digits, &word}).has_value());
}

}  // namespace
