/*
 * Checks that LinePattern's search gives the same result as Utils::Regex run on the same pattern
 * text, for three JavaSyntax patterns. The first two tests go through expectSameSearch, which
 * compares the match, its bounds and its groups. For generated lines, a shape function lists
 * tokens that roughly fit a pattern, mutate disturbs them and randomLine adds lines without any
 * structure, all drawing from one Tokens object. The last test cannot afford the engine's search,
 * so its rows carry the expected outcome themselves.
 */
#include "Rules/Java/JavaSyntax.h"
#include "Rules/Java/LinePattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Rules::JavaSyntax;
using Rules::LinePattern;
using Pattern = const LinePattern JavaSyntax::*;

// The patterns as written, searched by the engine alone: the oracle that
// each fast form must agree with.
constexpr const char* METHOD_DEF_TEXT =
    R"(^(\s*)(?:public\s+|private\s+|protected\s+|static\s+|final\s+|synchronized\s+|default\s+)*([\w<>\[\]?,\s]+)\s+(\w+)\s*\(([^)]*)\)\s*(?:throws\s+[\w,\s]+)?\s*\{?)";
// Group 2 is the loop variable, 3 the start and 4 the bound. The word before > is not tied to
// group 2, so a condition on another variable matches too. An operator >= also matches, with the =
// falling into the bound: "i >= 0" gives "= 0" as group 4.
constexpr const char* FOR_I_DOWN_TEXT =
    R"(^(\s*)for\s*\(\s*(?:int|long)\s+(\w+)\s*=\s*([^;]+)\s*;\s*\w+\s*>\s*([^;]+)\s*;.*\)\s*\{?)";
// Here the start must be digits alone: "i = 10" fits, "i = n" does not.
constexpr const char* FOR_I_TEXT =
    R"(^(\s*)for\s*\(\s*(?:int|long)\s+(\w+)\s*=\s*(\d+)\s*;\s*\w+\s*<\s*([^;]+)\s*;.*\)\s*\{?)";

// The line with its control characters spelled out, for failure messages.
std::string shown(std::string_view line) {
    std::string out;
    for (char c : line) {
        switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\v':
                out += "\\v";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Compares the line pattern's search, which takes the fast path, with the
// engine's search of the pattern as written; returns whether the engine
// matched.
bool expectSameSearch(const Utils::Regex& plain, const LinePattern& fast, std::string_view line) {
    SCOPED_TRACE("line \"" + shown(line) + "\"");
    std::optional<Utils::Match> want = plain.search(line);
    std::optional<Utils::Match> got = fast.search(line);
    EXPECT_EQ(fast.found(line), want.has_value());
    // If either search missed, both must have. Returning here also keeps the lines below from
    // reading an empty optional.
    if (!want.has_value() || !got.has_value()) {
        EXPECT_EQ(got.has_value(), want.has_value());
        return want.has_value();
    }
    EXPECT_EQ(got->start(), want->start());
    EXPECT_EQ(got->end(), want->end());
    EXPECT_EQ(got->groupCount(), want->groupCount());
    for (int g = 1; g <= want->groupCount(); ++g) {
        SCOPED_TRACE("group " + std::to_string(g));
        EXPECT_EQ(got->has(g), want->has(g));
        EXPECT_EQ(got->group(g), want->group(g));
        // Same offsets, not only the same text.
        EXPECT_EQ(got->group(g).data() - line.data(), want->group(g).data() - line.data());
    }
    return true;
}

// Deterministic on every platform: the engine's output is fixed by the
// standard, and no distribution object is involved.
class Tokens {
  public:
    explicit Tokens(std::uint32_t seed) : engine_(seed) {}
    // The range is 0 to n - 1, and n must not be zero.
    std::size_t below(std::size_t n) { return engine_() % n; }
    // With percent at 3, the draws 0, 1 and 2 out of 100 count as true.
    bool chance(std::size_t percent) { return below(100) < percent; }
    template <std::size_t N>
    const char* pick(const char* const (&from)[N]) {
        return from[below(N)];
    }

  private:
    // Each draw advances this state, so adding or removing one anywhere changes the lines
    // generated after it.
    std::mt19937 engine_;
};

// The single space is listed three times to make it the most frequent pick, 3 in 11.
const char* const kBlanks[] = {" ", " ", " ", "  ", "    ", "\t", "\r", " \t", "\f", "\v", "\n"};
const char* const kAlphabet[] = {
    " ",
    "  ",
    "    ",
    "\t",
    "\r",
    "a",
    "x",
    "foo",
    "public",
    "static",
    "final",
    "default",
    "throws",
    "int",
    "long",
    "i",
    "n",
    "0",
    "12",
    "(",
    ")",
    "<",
    ">",
    "[",
    "]",
    "?",
    ",",
    ";",
    "=",
    "{",
    "}",
    ".",
    ":",
    "-",
    "private",
    "protected",
    "synchronized",
    "for",
    "\xC3\xA9",
    "\n",
    "\v",
    "\f",
    "i--",
    "_b1",
};
// The last two are not modifiers of the method pattern. "publicx" starts like one but lacks the
// blank that must follow, so a search that compares only the prefix would go wrong on it.
const char* const kModifiers[] = {"public",       "private", "protected", "static", "final",
                                  "synchronized", "default", "publicx",   "void"};
// Each of these consists of characters that the pattern's type group accepts.
const char* const kTypeBits[] = {"int", "Foo", "List", "<", ">", "[", "]", "?", ",", "a", "_"};

// A line that follows a shape closely enough to match now and then: each
// shape token may be dropped, replaced or followed by a random one.
std::string mutate(Tokens& t, const std::vector<std::string>& shape) {
    std::string line;
    for (const std::string& token : shape) {
        // A dropped token gets no follower either. Three draws at 97 percent spare a token, so a
        // shape of 20 tokens comes through untouched about one time in six (0.97 to the power of
        // 60 is 0.16).
        if (t.chance(3))
            continue;
        line += t.chance(3) ? t.pick(kAlphabet) : token;
        if (t.chance(3))
            line += t.pick(kAlphabet);
    }
    return line;
}

std::vector<std::string> blanks(Tokens& t, std::size_t most) {
    std::vector<std::string> out;
    // Gives 0 to most picks, each of which may be several characters long. With zero picks the
    // neighbouring tokens run together, as in "publicstatic".
    for (std::size_t n = t.below(most + 1); n > 0; --n)
        out.emplace_back(t.pick(kBlanks));
    return out;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

std::vector<std::string> methodShape(Tokens& t) {
    std::vector<std::string> s = blanks(t, 3);
    for (std::size_t n = t.below(4); n > 0; --n) {
        s.emplace_back(t.pick(kModifiers));
        append(s, blanks(t, 2));
    }
    // Zero type bits need not mean a miss: the type group also accepts blanks, so "  x()" with two
    // blanks matches with one of them as the type, while " x()" with a single blank does not.
    for (std::size_t n = t.below(4); n > 0; --n) {
        s.emplace_back(t.pick(kTypeBits));
        append(s, blanks(t, 2));
    }
    s.emplace_back(t.chance(50) ? "foo" : "a");
    append(s, blanks(t, 2));
    s.emplace_back("(");
    for (std::size_t n = t.below(4); n > 0; --n)
        s.emplace_back(t.pick(kAlphabet));
    s.emplace_back(")");
    append(s, blanks(t, 2));
    if (t.chance(40)) {
        s.emplace_back("throws");
        append(s, blanks(t, 2));
        for (std::size_t n = t.below(3); n > 0; --n)
            s.emplace_back(t.chance(50) ? "x," : "foo");
        append(s, blanks(t, 2));
    }
    if (t.chance(60))
        s.emplace_back("{");
    return s;
}

// A start or bound expression: blanks, words, digits and the odd operator.
std::vector<std::string> expressionShape(Tokens& t, bool number) {
    const char* const bits[] = {"0", "12", "n", "x", "-", "1", "f()", "(", ")", "=", "."};
    std::vector<std::string> s = blanks(t, 3);
    // The upward pattern wants digits as the start, so four starts in five are a plain number
    // there. The rest fall through to the general expression and are mostly misses.
    if (number && t.chance(80)) {
        s.emplace_back(t.chance(50) ? "0" : "12");
        append(s, blanks(t, 2));
        return s;
    }
    // The bool counts as 0 or 1, so there are 0 to 4 parts. About one expression in twenty has
    // none and consists of blanks at most.
    for (std::size_t n = t.below(4) + t.chance(80); n > 0; --n) {
        s.emplace_back(t.pick(bits));
        append(s, blanks(t, 2));
    }
    return s;
}

// A counting loop's header, counting down or up.
std::vector<std::string> forShape(Tokens& t, bool down) {
    const char* const compare[] = {">", "<", ">=", "<=", "=", "!="};
    std::vector<std::string> s = blanks(t, 2);
    s.emplace_back("for");
    append(s, blanks(t, 1));
    s.emplace_back("(");
    append(s, blanks(t, 1));
    s.emplace_back(t.chance(50) ? "int" : "long");
    // One blank is certain here because the patterns demand it between the type and the variable.
    s.emplace_back(t.pick(kBlanks));
    append(s, blanks(t, 1));
    s.emplace_back("i");
    append(s, blanks(t, 1));
    s.emplace_back("=");
    append(s, expressionShape(t, !down));
    s.emplace_back(";");
    append(s, blanks(t, 2));
    s.emplace_back(t.chance(50) ? "i" : "x");
    append(s, blanks(t, 1));
    // The direction's own operator comes up in about 75 percent of the headers: 70 directly and a
    // sixth of the other 30 through the list.
    s.emplace_back(t.chance(70) ? (down ? ">" : "<") : t.pick(compare));
    append(s, expressionShape(t, false));
    s.emplace_back(";");
    for (std::size_t n = t.below(4); n > 0; --n)
        s.emplace_back(t.pick(kAlphabet));
    // Without this token the header can still match, if one of the random tokens before it is a
    // closing parenthesis.
    if (t.chance(80))
        s.emplace_back(")");
    append(s, blanks(t, 2));
    if (t.chance(60))
        s.emplace_back("{");
    return s;
}

// Fixes the direction, so that the function fits the shape pointer in the test's table, which
// passes only the tokens.
std::vector<std::string> forDownShape(Tokens& t) {
    return forShape(t, true);
}

std::vector<std::string> forUpShape(Tokens& t) {
    return forShape(t, false);
}

std::string randomLine(Tokens& t) {
    std::string line;
    // Up to 24 tokens; zero gives the empty line, which is searched as well.
    for (std::size_t n = t.below(25); n > 0; --n)
        line += t.pick(kAlphabet);
    return line;
}

// Thousands of lines near each pattern's shape and as many of random
// tokens: the fast search gives what the engine gives, on matches and
// misses alike (both must be common for the comparison to mean much).
TEST(FastSearchTest, SameResultsAsTheEngineOnGeneratedLines) {
    struct Row {
        const char* name;
        Pattern pattern;
        const char* text;
        std::vector<std::string> (*shape)(Tokens&);
    };
    const Row rows[] = {
        {"METHOD_DEF_PATTERN", &JavaSyntax::METHOD_DEF_PATTERN, METHOD_DEF_TEXT, methodShape},
        {"FOR_I_DOWN_PATTERN", &JavaSyntax::FOR_I_DOWN_PATTERN, FOR_I_DOWN_TEXT, forDownShape},
        {"FOR_I_PATTERN", &JavaSyntax::FOR_I_PATTERN, FOR_I_TEXT, forUpShape},
    };
    constexpr int kLines = 5000;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const LinePattern& fast = JavaSyntax::get().*row.pattern;
        // Ties the text in this file to the pattern in use. If one were edited without the other,
        // the comparisons below would be between two different patterns.
        EXPECT_EQ(fast.regex().pattern(), row.text);
        const Utils::Regex plain(row.text);
        // A fresh generator for each row, so a change to one shape leaves the lines of the other
        // patterns as they were.
        Tokens t(20261221);
        int matched = 0;
        for (int i = 0; i < kLines; ++i) {
            matched += expectSameSearch(plain, fast, mutate(t, row.shape(t)));
            matched += expectSameSearch(plain, fast, randomLine(t));
        }
        // Of the 10,000 searches for a pattern, more than 500 and fewer than 9,500 must match. A
        // shape that drifts away from its pattern fails here, although each single comparison
        // would still agree.
        EXPECT_GT(matched, kLines / 10);
        EXPECT_LT(matched, 2 * kLines - kLines / 10);
    }
}

// Typical headers and loops, near misses, and the lines whose cost used
// to grow with the square of their length, at a size the engine still
// searches quickly.
TEST(FastSearchTest, SameResultsAsTheEngineOnChosenLines) {
    const std::string blanks(300, ' ');
    std::string modifiers = "    ";
    for (int i = 0; i < 50; ++i)
        modifiers += "public ";
    const std::string lines[] = {
        "    public int add(int a, int b) {",
        "    update(a, b);",
        "public Foo(int x) {",
        "    public static <T> List<T> of(T... items) throws IOException, X {",
        "    private final Map<String, List<int[]>> table() {",
        "    void run() throws {",
        "    void run()throws A{",
        "    default void f() {",
        "    public  static  void  f ( ) { ",
        "public static()",
        "public x()",
        " x()",
        "x()",
        "\t\r\vint\fa\n(b)",
        "    a(",
        "    a)b(",
        "    a.b(c);",
        "    for (int i = n - 1; i >= 0; i--) {",
        "for (int i = 0; i < n; i++) {",
        "for (int i = 0; i <= n; i++) {",
        "  for (int i = ; ; ) {",
        "for (int i = 0 ; i < n ; i++) {",
        "for (long k = 10; k > 0; k--)",
        "for (int i =  ; i >  ; )",
        "for (int i =;i>;)",
        "for (int i = 0; i < n; i++",
        "for (int i = 0; i < n; i++\n)",
        "for(int i=0;i<n;i++){",
        "    a" + blanks + "()",
        blanks + "a b()",
        "    public static" + blanks + "()",
        modifiers + "x(",
        modifiers + "x()",
        "for (int i = 0" + blanks + "x; i < n; i++) {",
        "for (int i =" + blanks + "; x < n; i++)",
        "for (int i = 0; i < f()" + blanks + "; i++",
        "for (int i = n; i > f()" + blanks + "; i--",
    };
    const JavaSyntax& s = JavaSyntax::get();
    // The pairs hold references, so the patterns searched are the ones inside JavaSyntax, not
    // copies.
    const std::pair<const LinePattern&, const char*> patterns[] = {
        {s.METHOD_DEF_PATTERN, METHOD_DEF_TEXT},
        {s.FOR_I_DOWN_PATTERN, FOR_I_DOWN_TEXT},
        {s.FOR_I_PATTERN, FOR_I_TEXT},
    };
    for (const auto& [fast, text] : patterns) {
        SCOPED_TRACE(text);
        const Utils::Regex plain(text);
        // Each line goes to all three patterns, loops to the method pattern included. The returned
        // value is not needed: only agreement counts, so a new line can be added without stating
        // its outcome.
        for (const std::string& line : lines)
            expectSameSearch(plain, fast, line);
    }
}

// Lines of 200,000 characters that the engine alone would search for a
// minute or more (or give up on); the outcome is the one the comparisons
// above establish at smaller sizes.
TEST(FastSearchTest, LongHostileLines) {
    const std::string blanks(200'000, ' ');
    // The repeated word has seven characters, so this line grows to 1,400,004 before its tail is
    // added.
    std::string modifiers = "    ";
    for (int i = 0; i < 200'000; ++i)
        modifiers += "public ";
    const JavaSyntax& s = JavaSyntax::get();
    struct Row {
        const LinePattern& pattern;
        std::string line;
        const char* name;  // group 3 of a match; nullptr: no match
    };
    // In the first row the indent gives up two of its four blanks, one as the type and one as the
    // separator, which leaves "a" as the name. In the third no name follows the modifiers, so
    // "public" becomes the type and "static" the name. The rows with nullptr miss because they
    // lack either a > or the closing parenthesis that the pattern needs at that point.
    const Row rows[] = {
        {s.METHOD_DEF_PATTERN, "    a" + blanks + "()", "a"},
        {s.METHOD_DEF_PATTERN, blanks + "a b()", "b"},
        {s.METHOD_DEF_PATTERN, "    public static" + blanks + "()", "static"},
        {s.METHOD_DEF_PATTERN, modifiers + "x(", nullptr},
        {s.FOR_I_DOWN_PATTERN, "for (int i = 0" + blanks + "x; i < n; i++) {", nullptr},
        {s.FOR_I_DOWN_PATTERN, "for (int i =" + blanks + "; x < n; i++)", nullptr},
        {s.FOR_I_DOWN_PATTERN, "for (int i = n; i > f()" + blanks + "; i--", nullptr},
        {s.FOR_I_PATTERN, "for (int i = 0; i < f()" + blanks + "; i++", nullptr},
    };
    for (const Row& row : rows) {
        // Thirty characters are enough to tell where a row starts; the whole line would flood the
        // message.
        SCOPED_TRACE(shown(row.line.substr(0, 30)));
        std::optional<Utils::Match> match = row.pattern.search(row.line);
        // Compares presence first and ends the test on a difference, so a name is only compared
        // when a match was expected.
        ASSERT_EQ(match.has_value(), row.name != nullptr);
        if (match) {
            EXPECT_EQ(match->group(3), row.name);
        }
    }
}

}  // namespace
