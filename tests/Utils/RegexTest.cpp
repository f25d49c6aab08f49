#include "Utils/Regex.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

namespace {

using Utils::Regex;
using Utils::RegexError;

TEST(RegexTest, DialectSearch) {
    struct Row {
        const char* pattern;
        std::string subject;
        bool found;
    };
    // Some subjects are split into two literals because a hex escape takes every hex digit that
    // follows: "\x0Bb" would be read as one oversized escape, not as a control character and "b".
    const Row rows[] = {
        // `$` before one final line terminator, never between CR and LF.
        {"a$", "a", true},
        {"a$", "a\r\n", true},
        {"a$", "a\r", true},
        {"a$", "a\n", true},
        {"a$", "a\xC2\x85", true},
        {"a$", "a\xE2\x80\xA8", true},
        {"a$", "a\xE2\x80\xA9", true},
        {"a$", "a\x0B", false},
        {"a$", "a\f", false},
        {"a$", "a\r\n\n", false},
        {"a$", "a\n\r", false},
        {"\r$", "a\r\n", false},
        {"^(\\s*)return\\s+(.*);$", "return x;\r", true},
        // `.` stops at the five line terminators and nothing else.
        {"^a.b$",
         "a\x0B"
         "b",
         true},
        {"^a.b$", "a\fb", true},
        {"^a.b$",
         "a\x1C"
         "b",
         true},
        {"^a.b$", "a\nb", false},
        {"^a.b$", "a\rb", false},
        {"^a.b$",
         "a\xC2\x85"
         "b",
         false},
        {"^a.b$",
         "a\xE2\x80\xA8"
         "b",
         false},
        {"^a.b$",
         "a\xC3\xA9"
         "b",
         true},  // one code point, two bytes
        {"[.]", "x", false},
        {"\\.", "x", false},
        {"\\$", "a$", true},
        {"[$]", "$", true},
        // ASCII classes.
        {"^\\s$", "\x0B", true},
        {"^\\s$", "\x1C", false},
        {"^\\s$", "\xC2\xA0", false},
        {"^\\w$", "\xC3\xA9", false},
        {"^\\d$", "\xD9\xA3", false},
        {"\\bx", "\xC3\xA9x", true},  // ASCII boundary: é is not a word character
        {"^[^)]b$",
         "\xC3\xA9"
         "b",
         true},
        // Literal quoting keeps metacharacters literal.
        {"\\Qa.b\\E", "axb", false},
        {"\\Qa.b\\E", "a.b", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " on \"" + row.subject + "\"");
        EXPECT_EQ(Regex(row.pattern).found(row.subject), row.found);
    }
}

// Escapes, counted repeats and properties answer as Java does, or the
// pattern is refused when it is built; never a different answer.
TEST(RegexTest, EscapesAndRepeatsAnswerAsJava) {
    struct Row {
        const char* pattern;
        std::string subject;
        bool found;
    };
    const Row rows[] = {
        {"\\d{3}", "456", true},
        {"ab{2,3}c", "abbc", true},
        {"(?:ab){2}", "abab", true},
        {"[a-c]{2}z", "bcz", true},
        {"a\\x{41}", "aA", true},
        {"a\\x41", "aA", true},
        {"\\cA", "\x01", true},
        {"\\p{L}", "\xC3\xA9", true},
        {"\\0101", "A", true},  // Java's octal, not \0 followed by "101"
        {"\\0101",
         "\x08"
         "1",
         false},
        {"\\ca", "!", true},  // 'a' with bit 6 flipped
        {"\\ca", "\x01", false},
        {"\\u00e9|\\e", "\xC3\xA9", true},
        {"^\\uD83D\\uDE00$", "\xF0\x9F\x98\x80", true},
        {"^\\P{L}$", "\xC3\xA9", false},
        {"^[\\p{Lu}\\d]+$", "A1\xC3\x89", true},
        {"a\\Z", "a\r\n", true},  // the same as $
        {"a\\Z", "a\n\r", false},
        {"^\\Qa{2}\\E$", "a{2}", true},
        {"(?<word>\\w+)=(?>\\d++)", "x=12", true},
        // Where two of the engine's optimisations would answer otherwise.
        {"\\P{Zs}*\\P{Nl}", "a", true},
        {"(?>a+?)b", "aab", true},
        {"(?>.*|)\\d", "a1", false},
        {"(?=a)x?a", "xa", true},
        {"[^\\d\\p{Lu}]", "\xE6\x97\xA5", true},  // 日; only \D, \S, \W are refused beside \p
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " on \"" + row.subject + "\"");
        EXPECT_EQ(Regex(row.pattern).found(row.subject), row.found);
    }
    EXPECT_EQ(Regex("a(\\d{2})b").requiredText(), "a");
}

TEST(RegexTest, RefusedConstructsFailWhenBuilt) {
    const char* patterns[] = {"[a-z&&[^q]]", "(?i)a",      "\\h",     "\\R",
                              "\\X",         "\\p{Alpha}", "a{",      "(?:a+){2}+",
                              "(\\b.?){3}",  "(?!(a))\\w", "(a)?+b|c"};
    for (const char* pattern : patterns) {
        SCOPED_TRACE(pattern);
        EXPECT_THROW(Regex{pattern}, RegexError);
    }
}

// \G stands at the end of the previous match: after an empty match the
// next search starts one further on, where \G can no longer hold.
TEST(RegexTest, SearchOffsetAnchorStopsAfterAnEmptyMatch) {
    std::vector<std::pair<size_t, size_t>> spans;
    for (const auto& m : Regex("\\Ga?").findAll("aab"))
        spans.emplace_back(m.start(), m.end());
    EXPECT_EQ(spans, (std::vector<std::pair<size_t, size_t>>{{0, 1}, {1, 2}, {2, 2}}));
    auto m = Regex("\\G\\s*\\{").search("x  {", 1);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->end(), 4u);
    EXPECT_FALSE(Regex("\\G\\{").search("x  {", 1));
}

TEST(RegexTest, WholeMatchBacktracksOverTheWholeSubject) {
    EXPECT_TRUE(Regex("^\\s*\\}\\s*$").matchesWhole("}\r"));
    // The pattern ends at the optional brace, so the final space stays uncovered and the match is
    // not whole.
    EXPECT_FALSE(Regex("try\\s*\\{?").matchesWhole("try { "));
    EXPECT_TRUE(Regex("try\\s*\\{?").matchesWhole("try {"));
    EXPECT_FALSE(Regex("a").matchesWhole("ab"));
    EXPECT_TRUE(Regex("a|ab").matchesWhole("ab"));  // a later alternative serves
    // The dot does not take a carriage return, so ".*" covers only "a".
    EXPECT_FALSE(Regex(".*").matchesWhole("a\r"));
    EXPECT_TRUE(Regex("\\Qa.b").matchesWhole("a.b"));  // quoted to the end
}

TEST(RegexTest, GroupsTellAbsentFromEmpty) {
    Regex re("(a)?(b*)c");
    // The match starts at index 1, where the optional group 1 takes no part, while group 2 takes
    // part with zero characters. Callers can tell the two apart only through has().
    auto m = re.search("xc");
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->has(1));
    EXPECT_TRUE(m->has(2));
    EXPECT_EQ(m->group(2), "");
    EXPECT_EQ(m->start(), 1u);
    EXPECT_EQ(re.groupCount(), 2);
}

// A capture inside an atomic group is the one of the match found. Java
// keeps one that a failed attempt made: here group 1 is "a".
TEST(RegexTest, ACaptureInsideAnAtomicGroupIsTheMatchsOwn) {
    auto m = Regex("(?>(a)|b)c|b").search("ab");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start(), 1u);
    EXPECT_FALSE(m->has(1));
}

TEST(RegexTest, SearchFromAnOffsetSeesTheTextBefore) {
    Regex re("(?<![\\w.])count(?![\\w(])");
    // The first "count" starts at index 2 and is rejected because the lookbehind sees the dot
    // before it. The second, at index 8, follows a space.
    auto m = re.search("x.count count", 1);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start(), 8u);
    // An offset does not move the start of the subject, so "^" cannot match at index 1.
    EXPECT_FALSE(Regex("^a").search("aa", 1));
}

TEST(RegexTest, EmptyMatchesAdvanceOneCodePoint) {
    std::vector<std::pair<size_t, size_t>> spans;
    for (const auto& m : Regex("x*").findAll("axx"))
        spans.emplace_back(m.start(), m.end());
    // At 0 the pattern matches nothing before "a", at 1 it takes both x's, and at 3 it matches
    // once more, empty, at the end of the subject.
    EXPECT_EQ(spans, (std::vector<std::pair<size_t, size_t>>{{0, 0}, {1, 3}, {3, 3}}));
    // The step after an empty match must cross both bytes of "é"; a step of one byte would put a
    // dash inside the character.
    EXPECT_EQ(Regex("").replaceAll("\xC3\xA9z", "-"), "-\xC3\xA9-z-");
}

TEST(RegexTest, Replace) {
    struct Row {
        const char* pattern;
        const char* tmpl;
        const char* input;
        const char* first;
        const char* all;
    };
    // In a template "$n" inserts a group and a backslash makes the next character literal. A group
    // that took no part inserts nothing: in "ab a" the second match lacks "b", so "[$2$1]" gives
    // "[a]".
    const Row rows[] = {
        {"(\\w+)\\.size\\(\\)", "len($1)", "a.size() + b.size()", "len(a) + b.size()",
         "len(a) + len(b)"},
        {"(a)(b)?", "[$2$1]", "ab a", "[ba] a", "[ba] [a]"},
        {"x", "\\$1\\\\", "x", "$1\\", "$1\\"},
        {"(a)", "$10", "a", "a0", "a0"},  // only group 1 exists: "$1" then "0"
        {"q", "z", "none", "none", "none"},
        {"(\\w+)", "<$1>", "$x \\y", "$<x> \\y", "$<x> \\<y>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        Regex re(row.pattern);
        EXPECT_EQ(re.replaceFirst(row.input, row.tmpl), row.first);
        EXPECT_EQ(re.replaceAll(row.input, row.tmpl), row.all);
    }
    auto counted = Regex("a").replaceAllCounted("banana", "o");
    EXPECT_EQ(counted.text, "bonono");
    EXPECT_EQ(counted.count, 3u);
}

TEST(RegexTest, BadTemplatesAndPatternsThrow) {
    // Construction and search share one expression, so the test accepts the error from either.
    EXPECT_THROW(Regex("(").found("x"), RegexError);
    // The three bad templates name a group that does not exist, end in a lone backslash, and
    // follow "$" with something other than a digit.
    EXPECT_THROW(Regex("(a)").replaceAll("a", "$2"), RegexError);
    EXPECT_THROW(Regex("(a)").replaceAll("a", "x\\"), RegexError);
    EXPECT_THROW(Regex("(a)").replaceAll("a", "$x"), RegexError);
}

TEST(RegexTest, CallbackTextIsInsertedLiterally) {
    Regex re("(\\w+)");
    // Unlike a template, the returned text is not interpreted, so its "$1" and backslash reach the
    // output as they are.
    auto out = re.replaceAllWith(
        "a b", [](const Utils::Match& m) { return "$1\\" + std::string(m.group(1)); });
    EXPECT_EQ(out, "$1\\a $1\\b");
}

TEST(RegexTest, CallbacksMayMatchWhileTheScanGoesOn) {
    Regex outer("\\(([^)]*)\\)");
    Regex inner(",");
    // The callback runs a complete replacement with another Regex in the middle of the outer scan.
    // State shared between the two could spoil the outer match or the position from which it
    // continues.
    auto out = outer.replaceAllWith(
        "(a,b) (c)", [&](const Utils::Match& m) { return inner.replaceAll(m.group(1), ";"); });
    EXPECT_EQ(out, "a;b c");
}

TEST(RegexTest, Split) {
    struct Row {
        const char* subject;
        const char* pattern;
        std::vector<std::string> pieces;
    };
    // Leading and inner empty pieces are kept and trailing ones dropped, so ",,," leaves nothing
    // at all. A subject without any match comes back as a single piece, even when it is empty.
    const Row rows[] = {
        {" a b", "\\s+", {"", "a", "b"}},
        {"a,,b,,", ",", {"a", "", "b"}},
        {",a", ",", {"", "a"}},
        {",,,", ",", {}},
        {"", ",", {""}},
        {"ab", "", {"a", "b"}},  // a zero-width match at the start makes no piece
        {"final String... names", "\\s+", {"final", "String...", "names"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.subject) + " / " + row.pattern);
        EXPECT_EQ(Regex(row.pattern).split(row.subject), row.pieces);
    }
}

TEST(RegexTest, QuoteMatchesTheLiteralText) {
    // The texts with "\E" and "\Q" matter most: a plain \Q...\E wrapper would end at the "\E"
    // inside the text and treat the rest as pattern.
    const char* texts[] = {"a.b", "x$y", "a\\Eb", "(\\Q)", "[^]*+?{}|"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(Regex(Regex::quote(text)).matchesWhole(text));
    }
    EXPECT_FALSE(Regex(Regex::quote("a.b")).found("axb"));
}

TEST(RegexTest, InvalidUtf8SubjectThrows) {
    EXPECT_THROW(Regex("a").found("\xC3"), RegexError);
    EXPECT_THROW(Regex("a").found("a\xED\xA0\x80"), RegexError);  // a surrogate
    EXPECT_THROW(Regex("a").search("\xC3\xA9"
                                   "a",
                                   1),
                 RegexError);  // inside "é"
}

// The first JIT stack is far too small for this subject: the match runs
// again on larger ones and gives what one large stack gives.
TEST(RegexTest, AMatchThatOutgrowsTheStackGivesTheSameResult) {
    std::string subject;
    for (int i = 0; i < (1 << 19); ++i)
        subject += "ab";
    subject += "c";
    auto check = [&] {
        auto m = Regex("(a|b)*(c)").search(subject);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->start(), 0u);
        EXPECT_EQ(m->end(), subject.size());
        EXPECT_EQ(m->group(1), "b");
        EXPECT_EQ(m->group(2), "c");
    };
    std::async(std::launch::async, check).get();  // a new thread starts with the small stack
    check();
    check();
}

TEST(RegexTest, LongLinesDoNotOverflow) {
    // The group repeats 1,048,576 times, so a matcher that used a stack frame for each repetition
    // would run out of stack.
    std::string line(1 << 20, 'a');
    EXPECT_TRUE(Regex("^(\\s*)(a|b)*$").found(line));
    std::string words;
    // Each word adds 7 bytes, so the loop ends after 149,797 words, with 1,048,579 bytes.
    while (words.size() < (1 << 20))
        words += "public ";
    EXPECT_TRUE(Regex("^(?:public\\s+)+$").found(words));
}

}  // namespace
