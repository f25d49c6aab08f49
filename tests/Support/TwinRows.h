#pragma once
// Rows of {input, JavaScript result, Python result} for the rewriting
// twins, checked against both targets with the row named on failure.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace TestSupport {

struct TwinRow {
    const char* input;
    const char* js;
    const char* py;
};

using Rewrite = std::string (*)(std::string_view);

inline void expectTwins(std::initializer_list<TwinRow> rows, Rewrite toJs, Rewrite toPy) {
    for (const TwinRow& row : rows) {
        SCOPED_TRACE(row.input);
        EXPECT_EQ(toJs(row.input), row.js);
        EXPECT_EQ(toPy(row.input), row.py);
    }
}

}  // namespace TestSupport
