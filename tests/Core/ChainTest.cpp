/*
 * Runs a small rule table through both targets' chains and compares the results with expected
 * strings. The rules build on one another's output, so the expected texts also fix the table's
 * order.
 */
#include "Core/Chain.h"
#include "Support/TwinRows.h"

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Core;

// Right only for a to z, which the pattern [ab] guarantees.
std::string upper(const Utils::Match& m) {
    std::string out(m.text());
    for (char& c : out)
        c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Runs even when nothing matched, hence "xyz#0".
std::string countMarks(std::string text, std::size_t replaced) {
    return text + "#" + std::to_string(replaced);
}

std::string trimmed(std::string_view text) {
    // For all blanks npos + 1 wraps to 0, giving an empty string.
    return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

// Each form on one side, the rows applied in order, NONE sides left out.
std::span<const TwinRule> everyForm() {
    // Static, because the returned span only refers to the rows.
    static const TwinRule table[] = {
        {"TRIM", wholeText(trimmed), NONE},
        {"LETTER", "[ab]", {"<$0>"}, computedBy(upper)},
        {"DIGIT", "[0-9]", templateThen("d", countMarks), NONE},
        {"DOTS", NONE, literal("..", "!")},
    };
    return table;
}

TEST(ChainTest, TwinChainRunsEachTargetsSideInTableOrder) {
    TestSupport::expectTwins(
        {
            {"a1b2..  ", "<a>d<b>d..#2", "A1B2!  "},
            {"xyz", "xyz#0", "xyz"},
        },
        runTwinChain<everyForm, Target::JavaScript>, runTwinChain<everyForm, Target::Python>);
}

// Building the chain throws, before any text is run; the NONE side just adds no step.
TEST(ChainTest, APatternSideWithoutAPatternIsRefused) {
    static const TwinRule table[] = {{"BROKEN", {"x"}, NONE}};
    EXPECT_THROW(twinChain(table, Target::JavaScript), std::logic_error);
    EXPECT_TRUE(twinChain(table, Target::Python).empty());
}

}  // namespace
