#include "Platform/Process.h"
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Platform::Process::Result;
using TestSupport::Sandbox;

Result runFake(const Sandbox& box, const fs::path& program, const std::string& steps,
               const std::string& argument = "--version", std::chrono::milliseconds limit = 10s) {
    box.script(program, steps);
    return Platform::Process::run(program.string(), argument, limit);
}

TEST(ProcessTest, OutputAndErrorsAsOneStream) {
    Sandbox box;
    Result result =
        runFake(box, box.bin() / "tool.exe", "out one\nerr two\nargs\nout three\nexit 3\n");
    EXPECT_TRUE(result.started);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.output, "one\ntwo\n[--version]\nthree\n");
}

TEST(ProcessTest, ArgumentsArriveAsOneWordEach) {
    Sandbox box;
    const fs::path spaced = box.root() / "Program Files" / "my tool" / "node.exe";
    for (const char* word : {"--version", "two words", "", "a\"b", "trailing\\", "x\\\"y"}) {
        SCOPED_TRACE(word);
        Result result = runFake(box, spaced, "args\n", word);
        EXPECT_EQ(result.output, std::string("[").append(word).append("]\n"));
    }
}

TEST(ProcessTest, NotStartable) {
    Sandbox box;
    fs::create_directory(box.bin() / "dir");
    std::ofstream(box.bin() / "text") << "no program\n";
    for (const char* name : {"dir", "text", "missing"}) {
        SCOPED_TRACE(name);
        Result result = Platform::Process::run((box.bin() / name).string(), "--version", 10s);
        EXPECT_FALSE(result.started);
        EXPECT_EQ(result.output, "");
    }
}

TEST(ProcessTest, InputIsEmpty) {
    Sandbox box;
    EXPECT_EQ(runFake(box, box.bin() / "tool.exe", "input\n").output, "input: 0\n");
}

TEST(ProcessTest, ReadsMoreThanThePipeHoldsAndKeepsABoundedOutput) {
    Sandbox box;
    Result result = runFake(box, box.bin() / "tool.exe", TestSupport::floods(3000));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output.size(), 300000u);
    result = runFake(box, box.bin() / "tool.exe", TestSupport::floods(20000));
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.output.size(), Platform::Process::MAX_OUTPUT);
}

TEST(ProcessTest, KilledAtTheLimit) {
    Sandbox box;
    Result result = runFake(box, box.bin() / "tool.exe", "out started\n" + TestSupport::hangs(),
                            "--version", 500ms);
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.exitCode, -1);
    EXPECT_EQ(result.output, "started\n");
    EXPECT_FALSE(box.isRunning("hung.pid"));
}

}  // namespace
