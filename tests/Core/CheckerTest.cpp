/*
 * Runs Core::Checker::normalize over a table in which "JS", "js" and "Py" become full language
 * names, while the other words, the empty one included, are just lower-cased.
 */
#include "Core/Checker.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckerTest, Normalize) {
    struct Row {
        const char* word;
        const char* normalized;
    };
    const Row rows[] = {
        {"JS", "javascript"},
        {"js", "javascript"},
        {"JavaScript", "javascript"},
        {"Py", "python"},
        {"PYTHON", "python"},
        {"JAVA", "java"},
        {"AbC", "abc"},
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        EXPECT_EQ(Core::Checker::normalize(row.word), row.normalized);
    }
}

}  // namespace
