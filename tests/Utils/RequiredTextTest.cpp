#include "Rules/Java/JavaSyntax.h"
#include "Utils/Regex.h"
#include "Utils/RequiredText.h"

#include <gtest/gtest.h>

namespace {

TEST(RequiredTextTest, ReadsOnlyWhatEveryMatchHolds) {
    struct Row {
        const char* pattern;
        const char* required;
    };
    const Row rows[] = {
        {R"((\w+)\.get\((\d+|\w+)\))", ".get("},
        {R"(Integer\.parseInt\(([^)]+)\))", "Integer.parseInt("},
        {R"(new\s+ArrayList<[^>]*>\(\))", "ArrayList<"},
        {R"(^\s*package\s+[\w.]+;)", "package"},
        {R"(^(\s*)return;$)", "return;"},
        {R"(System\.out\.print(?:ln)?\()", "System.out.print"},
        {R"(^\s*import\s+[\w.]+(?:\*)?;)", "import"},
        {"ab?c", "a"},  // b is optional
        {"ab*c", "a"},
        {"ab{2}c", "a"},
        {"ab+c", "ab"},        // b once, but c need not follow it
        {"x\xC3\xA9?y", "x"},  // the quantifier takes the whole "é"
        {R"(\Qa.b\E+c)", "a.b"},
        {R"(\Qab\E?c)", "a"},
        {R"((?<![\w.])\Qcount\E(?![\w(]))", "count"},
        {"[abc]de", "de"},
        {R"([\]x]yz)", "yz"},
        {"a|b", ""},        // either may match
        {"(a|b)cd", "cd"},  // an alternation inside a group is fine
        {"(?i)abc", ""},    // refused by the reader: no check at all
        // Counted repeats are never text; escapes give their character.
        {R"(\d{3})", ""},
        {"ab{2,3}c", "a"},
        {"(?:ab){2}", ""},
        {"[a-c]{2}z", "z"},
        {R"(a\x{41}\x41b)", "aAAb"},
        {R"(\cA-)", "\x01-"},
        {R"(\0101\t\u00e9)", "A\t\xC3\xA9"},
        {R"(\p{L}xy)", "xy"},
        {R"(x\.y\Z)", "x.y"},
        {R"(\s+)", ""},
        {R"(\d\w)", ""},
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        EXPECT_EQ(Utils::requiredText(row.pattern), row.required);
    }
}

// Every shared pattern that can match at all has its text in each match.
TEST(RequiredTextTest, HoldsForTheSharedPatterns) {
    const Rules::JavaSyntax& s = Rules::JavaSyntax::get();
    const std::pair<const Utils::Regex*, const char*> samples[] = {
        {&s.METHOD_DEF_PATTERN.regex(), "    public int add(int a, int b) {"},
        {&s.FOR_I_PATTERN.regex(), "for (int i = 0; i < n; i++) {"},
        {&s.CATCH_PATTERN.regex(), "} catch (IOException e) {"},
        {&s.SYSERR_PATTERN.regex(), "x; System.err.println(e);"},
        {&s.SUPER_MEMBER_CALL, "super.run(a)"},
        {&s.FIELD_DECL_PATTERN.regex(), "private int y;"},
    };
    for (const auto& [pattern, line] : samples) {
        SCOPED_TRACE(pattern->pattern());
        auto match = pattern->search(line);
        ASSERT_TRUE(match);
        EXPECT_NE(match->text().find(pattern->requiredText()), std::string_view::npos);
    }
}

}  // namespace
