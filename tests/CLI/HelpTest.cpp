/*
 * Pins the layout of the usage text: its size, line count, plain characters, aligned columns, and
 * first and last lines.
 */
#include "CLI/Help.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

TEST(HelpTest, UsageShape) {
    std::string_view usage = CLI::Help::USAGE;
    EXPECT_EQ(usage.size(), 644u);
    // Must stop the test here, because linesOf needs a final line end: without one, npos + 1 wraps
    // to 0 and its loop starts over.
    ASSERT_TRUE(usage.ends_with('\n'));
    std::vector<std::string_view> lines = linesOf(usage);
    ASSERT_EQ(lines.size(), 21u);
    for (std::string_view line : lines) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(line.ends_with(' '));
        for (char c : line)
            EXPECT_TRUE(c >= 0x20 && c < 0x7F);
    }
    // The command descriptions start in one column, as do the aliases.
    for (std::size_t i = 6; i <= 10; ++i) {
        SCOPED_TRACE(lines[i]);
        // The first run of three spaces ends the command part; the next non-space character must
        // be at column 45.
        EXPECT_EQ(lines[i].find_first_not_of(' ', lines[i].find("   ")), 45u);
    }
    EXPECT_EQ(lines[13].find('('), 13u);
    EXPECT_EQ(lines[14].find('('), 13u);
    EXPECT_EQ(lines[0], "Tarnvel v1.0.2 Java Code Translator");
    EXPECT_EQ(lines[20], "  tarnvel runtimes");
}

}  // namespace
