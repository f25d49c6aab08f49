#include "Rules/Java/LinePattern.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

using Rules::LinePattern;

// Deliberately not equivalent to its pattern, so that each operation shows
// which of the two answered it: a match of the first two bytes.
std::optional<Utils::Match> firstTwoBytes(std::string_view line) {
    return Utils::Match(line, {0, 2, 1, 2});
}

TEST(LinePatternTest, ALinearSearchAnswersOnlyTheLineSearch) {
    const LinePattern pattern("(b)", firstTwoBytes);
    std::optional<Utils::Match> first = pattern.search("abab");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->text(), "ab");
    EXPECT_TRUE(pattern.found("xyz"));
    EXPECT_FALSE(pattern.matchesWhole("ab"));
    EXPECT_TRUE(pattern.matchesWhole("b"));
    // The regex means exactly its pattern.
    EXPECT_EQ(pattern.regex().pattern(), "(b)");
    EXPECT_EQ(pattern.regex().search("abab")->start(), 1u);
    EXPECT_FALSE(pattern.regex().found("xyz"));
    // The line is checked before the linear search sees it.
    EXPECT_THROW(pattern.found("\xC3"), Utils::RegexError);
}

TEST(LinePatternTest, AOnePathFormAnswersOnlyTheLineSearch) {
    const LinePattern pattern("a", LinePattern::OnePath{"b"});
    EXPECT_TRUE(pattern.found("b"));
    EXPECT_FALSE(pattern.found("a"));
    EXPECT_TRUE(pattern.matchesWhole("a"));
    EXPECT_FALSE(pattern.matchesWhole("b"));
    EXPECT_TRUE(pattern.regex().found("a"));
}

TEST(LinePatternTest, WithoutAFastFormThePatternAnswers) {
    const LinePattern pattern("(b)");
    std::optional<Utils::Match> match = pattern.search("abab");
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->start(), 1u);
    EXPECT_EQ(match->group(1), "b");
    EXPECT_FALSE(pattern.found("xyz"));
    EXPECT_THROW(pattern.found("\xC3"), Utils::RegexError);
}

}  // namespace
