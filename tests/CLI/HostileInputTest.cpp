// Inputs a user's tree or a script may hand us: huge lines, huge files,
// bytes that are no text, odd line ends, places that cannot be written. Each
// ends with the usual messages and status 0 (or status 1 with a diagnostic),
// never a crash, a changed input or a half-written output.

#include "Support/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using TestSupport::RunResult;
using TestSupport::Sandbox;

class HostileInputTest : public ::testing::Test {
  protected:
    HostileInputTest() {
        box_.script(box_.bin() / "python3", TestSupport::printsOnStdout("Python 3.12.1"));
        box_.script(box_.bin() / "node", TestSupport::printsOnStdout("v20.11.0"));
    }

    // Translates `name` (already written) to `to`; expects the ok line and
    // an unchanged input, and returns the output's bytes.
    std::string translated(const std::string& name, const std::string& to,
                           const std::string& output) {
        const std::string before = box_.read(name);
        RunResult result = box_.run({"translate", name, "--from", "java", "--to", to});
        EXPECT_EQ(result.out, TestSupport::console("[OK]    Translated: " + output + "\n"));
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(box_.read(name), before);
        return box_.read(output);
    }

    Sandbox box_;
};

std::string repeat(std::string_view piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

TEST_F(HostileInputTest, FiveMegabytesOnOneLine) {
    box_.write("Big.java", repeat("total = total + items.get(i) * (int) f(x); ", 120000));
    EXPECT_GT(translated("Big.java", "python", "Big.py").size(), 4000000u);
    EXPECT_GT(translated("Big.java", "javascript", "Big.js").size(), 4000000u);
}

TEST_F(HostileInputTest, AMillionShortLines) {
    box_.write("Many.java", repeat("    int x = 1;\n", 1000000));
    std::string out = translated("Many.java", "python", "Many.py");
    EXPECT_EQ(out.size(), repeat("    x = 1\n", 1000000).size() - 1);
}

TEST_F(HostileInputTest, LinesOfParenthesesOnly) {
    box_.write("Parens.java", repeat("(", 100000) + "\n" + repeat(")", 100000) + "\n    " +
                                  repeat("f(", 100000) + "\n");
    translated("Parens.java", "python", "Parens.py");
    translated("Parens.java", "javascript", "Parens.js");
}

TEST_F(HostileInputTest, NulBytesPassThrough) {
    const std::string line("    int a = 1;\0 b;", 18);
    // Not "Nul.java": Windows takes NUL with any extension for its null device.
    box_.write("Zero.java", line + "\n");
    EXPECT_EQ(translated("Zero.java", "python", "Zero.py"), std::string("    a = 1;\0 b", 13));
}

TEST_F(HostileInputTest, LoneCarriageReturnsAreNoLineEnds) {
    box_.write("Mac.java", "int a = 1;\rint b = 2;\r");
    // One line for the classifier; "." stops at a carriage return, so the
    // declaration's value is "1" and the rest of the line goes.
    EXPECT_EQ(translated("Mac.java", "python", "Mac.py"), "a = 1");
}

TEST_F(HostileInputTest, ByteOrderMarkStaysInTheText) {
    box_.write("Bom.java", "\xEF\xBB\xBFint a = 1;\nint b = 2;\n");
    EXPECT_EQ(translated("Bom.java", "javascript", "Bom.js"),
              "\xEF\xBB\xBFint a = 1\nconst b = 2;");
}

TEST_F(HostileInputTest, InvalidUtf8InALargeFileWritesNothing) {
    box_.write("Bad.java",
               repeat("int a = 1;\n", 200000) + "\xC3\x28\n" + repeat("int b;\n", 1000));
    RunResult result = box_.run({"translate", "Bad.java", "--from", "java", "--to", "python"});
    EXPECT_EQ(result.out,
              TestSupport::console("Cannot read: Bad.java\n[ERROR] Cannot read: Bad.java\n"));
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(fs::exists(box_.work() / "Bad.py"));
}

// A location that cannot hold a new file: the plain line, nothing left there.
TEST_F(HostileInputTest, ReadOnlyLocation) {
    if (!TestSupport::HAS_POSIX_SHELL || !fs::exists("/proc/self/status"))
        GTEST_SKIP() << "no /proc";
    RunResult result =
        box_.run({"translate", "/proc/self/status", "--from", "java", "--to", "python"});
    EXPECT_EQ(result.out, "Cannot write: /proc/self/status.py\n");
    EXPECT_EQ(result.status, 0);
}

// A file-size limit behaves like a full disk: the write fails cleanly, the
// previous output stays whole, and no temporary file is left behind.
TEST_F(HostileInputTest, FullDiskLeavesThePreviousOutputWhole) {
    if (!TestSupport::HAS_POSIX_SHELL)
        GTEST_SKIP() << "needs a POSIX shell";
    box_.write("Big.java", repeat("int a = 1;\n", 100000));
    box_.write("Big.py", "previous");
    RunResult result =
        box_.capture("ulimit -f 64 && " +
                     box_.invocation({"translate", "Big.java", "--from", "java", "--to", "python"},
                                     {box_.pathAssignment()}));
    EXPECT_EQ(result.out, "Cannot write: Big.py\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(box_.read("Big.py"), "previous");
    EXPECT_EQ(box_.listing(), (std::vector<std::string>{"Big.java", "Big.py"}));
}

}  // namespace
