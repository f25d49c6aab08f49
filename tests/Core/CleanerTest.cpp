/*
 * Checks that trimming line ends and then cleaning leaves at most one blank line in a row and none
 * at the end.
 */
#include "Core/Cleaner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CleanerTest, BothStepsTogether) {
    struct Row {
        std::string text;
        std::string cleaned;
    };
    const Row rows[] = {
        {"a  \n\n\n b\t\n\n", "a\n\n b"},
        {"\n\nx", "\nx"},
        {"x\r\ny\r\n", "x\ny"},
        {"", ""},
        {" \n\t\n", ""},
        {"  first\n", "  first"},
        {"a\n\n\n\nb\n\n\nc", "a\n\nb\n\nc"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Core::Cleaner::clean(Core::Cleaner::trimTrailingSpaces(row.text)), row.cleaned);
    }
}

// Without trimming first, a line of one space counts as blank but keeps its space when it starts
// the run.
TEST(CleanerTest, CleanAloneKeepsTheFirstBlankOfARun) {
    EXPECT_EQ(Core::Cleaner::clean("a\n \n\nb"), "a\n \nb");
    EXPECT_EQ(Core::Cleaner::clean("a\n \n"), "a");
    EXPECT_EQ(Core::Cleaner::clean("\n\n"), "");
}

}  // namespace
