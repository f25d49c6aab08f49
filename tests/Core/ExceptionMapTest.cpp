/*
 * Checks the lookup that turns a Java exception class name into its JavaScript or Python
 * counterpart. One table drives both directions: the loop hands the same input to toJs and toPy
 * and compares the two results with the row. Known names come first, then inputs that probe
 * surrounding blanks, package prefixes, letter case and the empty string.
 */
#include "Core/ExceptionMap.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    const char* name;
    const char* js;
    const char* py;
};

TEST(ExceptionMapTest, NamesBothTargets) {
    // The name must match a table key in full and in the same case, so "java.io.IOException" and
    // "ioexception" come back unchanged for both targets.
    static const Row rows[] = {
        {"ArithmeticException", "RangeError", "ArithmeticError"},
        {"ArrayIndexOutOfBoundsException", "RangeError", "IndexError"},
        {"ClassCastException", "TypeError", "TypeError"},
        {"Exception", "Error", "Exception"},
        {"FileNotFoundException", "Error", "FileNotFoundError"},
        {"IOException", "Error", "IOError"},
        {"IllegalArgumentException", "TypeError", "ValueError"},
        {"IllegalStateException", "Error", "RuntimeError"},
        {"IndexOutOfBoundsException", "RangeError", "IndexError"},
        {"InterruptedException", "Error", "InterruptedError"},
        {"NullPointerException", "TypeError", "AttributeError"},
        {"NumberFormatException", "SyntaxError", "ValueError"},
        {"OutOfMemoryError", "Error", "MemoryError"},
        {"RuntimeException", "Error", "RuntimeError"},
        {"StackOverflowError", "RangeError", "RecursionError"},
        {"UnsupportedOperationException", "Error", "NotImplementedError"},
        // Stripped before the look-up; misses come back stripped.
        {" IOException\t", "Error", "IOError"},
        {"ParseFailure", "ParseFailure", "ParseFailure"},
        {"  ParseFailure ", "ParseFailure", "ParseFailure"},
        {"java.io.IOException", "java.io.IOException", "java.io.IOException"},
        {"ioexception", "ioexception", "ioexception"},
        {"", "", ""},
    };
    for (const Row& row : rows) {
        // The trace adds the input to a failure message, and EXPECT_EQ lets the remaining rows
        // run.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Core::ExceptionMap::toJs(row.name), row.js);
        EXPECT_EQ(Core::ExceptionMap::toPy(row.name), row.py);
    }
}

}  // namespace
