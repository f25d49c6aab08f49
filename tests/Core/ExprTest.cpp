#include "Core/Expr.h"
#include "Utils/Regex.h"
#include "Utils/Text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct Row {
    const char* input;
    const char* js;
    const char* py;
};

TEST(ExprTest, RewritesBothTargets) {
    static const Row rows[] = {
        // Stripped, one final ";" removed, nothing else to do.
        {"  foo(a);  ", "foo(a)", "foo(a)"},
        {"x;;", "x;", "x;"},
        // Casts: one ")" per step that replaced something, before a final ";".
        {"y = (int) total;", "y = Math.trunc(total)", "y = int(total)"},
        {"(long) a + (long) b", "Math.trunc(a + Math.trunc(b)", "int(a + int(b)"},
        {"(double) x", "x", "float(x)"},
        {"s = (String) obj;", "s = String(obj)", "s = str(obj)"},
        {"(int) (String) x;", "Math.trunc(String(x))", "int(str(x))"},
        {"(float) a / (int) b;", "a / Math.trunc(b)", "float(a / int(b))"},
        {"x;;(int) y;", "x;;Math.trunc(y)", "x;;int(y)"},
        // The opener inserted by the first cast step forms a new cast with
        // the text after it, which the second step removes.
        {"((int)int) x", "(Math.truncx)", "(intx)"},
        // Math members: Python only; a call opener takes a directly
        // following "(" and nothing requires a word boundary.
        {"Math.sqrt(x)", "Math.sqrt(x)", "math.sqrt(x)"},
        {"Math.max(a, b)", "Math.max(a, b)", "max(a, b)"},
        {"2 * Math.PI * r", "2 * Math.PI * r", "2 * math.pi * r"},
        {"Math.abs (x)", "Math.abs (x)", "abs( (x)"},
        {"Math.E(x)", "Math.E(x)", "math.e(x)"},
        {"Math.floorDiv(a, b)", "Math.floorDiv(a, b)", "math.floor(Div(a, b)"},
        {"Math.pow(Math.abs(x), 2)", "Math.pow(Math.abs(x), 2)", "math.pow(abs(x), 2)"},
        // String.format: placeholders paired with pieces in order.
        {R"(String.format("%s is %d", name, age))", "`${name} is ${age}`",
         R"("{} is {}".format(name, age))"},
        {R"(String.format("%s and %s", a))", "`${a} and ${?}`", R"("{} and {}".format(a))"},
        {R"(String.format("%s", a, b))", "`${a}`", R"("{}".format(a, b))"},
        {R"(String.format("%s-%s-%s", a,,c))", "`${a}-${}-${c}`", R"("{}-{}-{}".format(a,,c))"},
        {R"(String.format("%.2f%% %n", v))", "`%.2f%% %n`", R"("%.2f%% %n".format(v))"},
        {R"(String.format("%f|%d", x, y);)", "`${x}|${y}`", R"("{}|{}".format(x, y))"},
        // A piece holding a placeholder is filled by a later piece.
        {R"(String.format("%s %s", "%d", x))", R"(`${"${x}"} ${?}`)", R"("{} {}".format("%d", x))"},
        // The arguments end at the first ")".
        {R"(String.format("%d", f(x)))", "`${f(x}`)", R"("{}".format(f(x)))"},
        // "$" and backslashes pass through as ordinary characters.
        {R"(String.format("\t$%s", a$1\x))", R"(`\t$${a$1\x}`)", R"("\t${}".format(a$1\x))"},
        {R"(t = "$1\\" + (int) a$2;)", R"(t = "$1\\" + Math.trunc(a$2))",
         R"(t = "$1\\" + int(a$2))"},
        // Sorting and Collections calls (the latter JavaScript only).
        {"Arrays.sort(arr);", "arr.sort()", "sorted(arr)"},
        {"Collections.max(list)", "Math.max(...list)", "Collections.max(list)"},
        {"Collections.min( list )", "Math.min(...list)", "Collections.min( list )"},
        {"Collections.shuffle(list)", "list.shuffle()", "Collections.shuffle(list)"},
        {"Collections.sort(list, cmp)", "list, cmp.sort()", "Collections.sort(list, cmp)"},
        {"Collections.reverse(list);", "list.reverse()", "Collections.reverse(list)"},
        // Size calls, also what the collection rules left behind.
        {"n = list.size();", "n = list.length", "n = len(list)"},
        {"a.length.size()", "a.length.length", "a.len(length)"},
        // Null comparisons before the Python literals.
        {"x == null", "x === null", "x is None"},
        {"x!=null", "x !== null", "x is not None"},
        {"null == x", "null == x", "None == x"},
        // Python operators and literals, inside words too.
        {"a && b || !!c", "a && b || !!c", "a and b or c"},
        {"a&&b", "a&&b", "aandb"},
        {"nullable", "nullable", "Noneable"},
        {"trueCount = false;", "trueCount = false", "TrueCount = False"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input);
        EXPECT_EQ(Core::Expr::toJs(row.input), row.js);
        EXPECT_EQ(Core::Expr::toPy(row.input), row.py);
    }
}

TEST(ExprTest, TableFallbacks) {
    // Rows the chains never reach: the patterns admit only the listed names.
    EXPECT_EQ(Core::Expr::mathToPy("hypot"), "math.hypot(");
    EXPECT_EQ(Core::Expr::mathToPy("pi"), "math.pi(");
    EXPECT_EQ(Core::Expr::collectionToJs("fill", " xs "), "xs.fill()");
}

// The placeholder filling, written the slow way it reads: search the whole
// text again after every insertion.
std::string fillByResearching(std::string_view fmt, std::string_view args) {
    const Utils::Regex placeholder("%[sdf]");
    const std::vector<std::string_view> pieces = Utils::Text::split(args, ',');
    std::size_t next = 0;
    std::string text(fmt);
    while (auto match = placeholder.search(text)) {
        std::string_view piece = next < pieces.size() ? Utils::Text::strip(pieces[next++]) : "?";
        text = text.substr(0, match->start()) + "${" + std::string(piece) + "}" +
               text.substr(match->end());
    }
    return "`" + text + "`";
}

TEST(ExprTest, TemplateLiteralEqualsResearchingAfterEveryInsertion) {
    const char* fmtTokens[] = {"%s", "%d", "%f", "%", "%%", "s", "x", " ", "$", "%5d"};
    const char* argTokens[] = {"a", " b ", "%s", "%d", ",", " ", "$1", "x%"};
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        std::string fmt;
        std::string args;
        for (int i = random() % 8; i > 0; --i)
            fmt += fmtTokens[random() % std::size(fmtTokens)];
        for (int i = random() % 8; i > 0; --i)
            args += argTokens[random() % std::size(argTokens)];
        SCOPED_TRACE("format \"" + fmt + "\", arguments \"" + args + "\"");
        ASSERT_EQ(Core::Expr::fmtToTemplateLiteral(fmt, args), fillByResearching(fmt, args));
    }
}

TEST(ExprTest, LongFormatsAndMathRunsStayCheap) {
    std::string fmt;
    std::string args;
    for (int i = 0; i < 200000; ++i) {
        fmt += "%s";
        args += "a,";
    }
    std::string filled = Core::Expr::fmtToTemplateLiteral(fmt, args);
    EXPECT_EQ(filled.size(), 2 + 200000 * 4u);
    std::string math;
    for (int i = 0; i < 200000; ++i)
        math += "Math.abs(";
    EXPECT_EQ(Core::Expr::toPy(math).size(), 200000 * 4u);
}

}  // namespace
