#include "Platform/Process.h"
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Platform::Process::Result;
using TestSupport::Sandbox;

// The limit of the tests that expect a kill at the limit. A child must have
// started and printed before it, so it is generous: a busy machine may be
// slow to start one.
constexpr std::chrono::milliseconds KILL_LIMIT = 5s;

Result runScript(const Sandbox& box, const std::string& body,
                 std::chrono::milliseconds limit = 120s) {
    fs::path program = box.script(box.bin() / "tool", body);
    return Platform::Process::run(program.string(), "--version", limit);
}

TEST(ProcessTest, OutputAndErrorsAsOneStream) {
    Sandbox box;
    Result result = runScript(box, "echo \"$1\"\necho two >&2\necho three\nexit 3\n");
    EXPECT_TRUE(result.started);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 3);
    // The line from standard error stands between the two others. That order holds when both
    // streams share one pipe and could be lost if they were read separately.
    EXPECT_EQ(result.output, "--version\ntwo\nthree\n");
}

TEST(ProcessTest, EndedBySignal) {
    Sandbox box;
    Result result = runScript(box, "kill -9 $$\n");
    EXPECT_TRUE(result.started);
    // A signal leaves no exit code of its own, so the shell convention is used: 128 plus the
    // signal number, here 137.
    EXPECT_EQ(result.exitCode, 128 + 9);
}

TEST(ProcessTest, NotStartable) {
    Sandbox box;
    fs::create_directory(box.bin() / "dir");
    std::ofstream(box.bin() / "text") << "no interpreter line\n";
    fs::permissions(box.bin() / "text", fs::perms::owner_all);
    for (const char* name : {"dir", "text", "missing"}) {
        SCOPED_TRACE(name);
        Result result = Platform::Process::run((box.bin() / name).string(), "--version", 120s);
        EXPECT_FALSE(result.started);
        EXPECT_EQ(result.output, "");
    }
}

TEST(ProcessTest, InputIsEmpty) {
    Sandbox box;
    // At the end of input read fails at once with status 1 and leaves the variable empty. With the
    // parent's input passed on, the child could wait for a terminal or take input meant for the
    // program.
    Result result = runScript(box, "read line\necho \"[$line] $?\"\n");
    EXPECT_EQ(result.output, "[] 1\n");
}

TEST(ProcessTest, InheritsNoOtherDescriptor) {
    Sandbox box;
    // A descriptor of ours that is not closed on exec by itself.
    std::FILE* open = std::fopen((box.root() / "run" / "held").c_str(), "w");
    ASSERT_NE(open, nullptr);
    Result result = runScript(box,
                              "for fd in 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do\n"
                              "  if { true >&$fd; } 2>/dev/null; then echo \"open $fd\"; fi\n"
                              "done\n");
    std::fclose(open);
    EXPECT_EQ(result.output, "");
}

#ifdef SIGPIPE
TEST(ProcessTest, ChildGetsDefaultBrokenPipe) {
    Sandbox box;
    auto previous = std::signal(SIGPIPE, SIG_IGN);  // as the program runs
    Result result =
        runScript(box,
                  "PATH=/usr/bin:/bin\n"
                  "(yes 2>/dev/null; echo \"yes ended $?\" >&2) | head -n 1 >/dev/null\n");
    std::signal(SIGPIPE, previous);
    // head's own line is not kept: it may reach the pipe before or after
    // the message, as the two processes happen to run.
    EXPECT_EQ(result.output, "yes ended 141\n");
}
#endif

TEST(ProcessTest, ReadsMoreThanThePipeHolds) {
    Sandbox box;
    // 300000 bytes are more than a pipe usually buffers. Waiting for the child before reading
    // would leave both sides stuck until the limit.
    Result result = runScript(box, TestSupport::floods(3000));
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output.size(), 300000u);
}

TEST(ProcessTest, KeepsABoundedOutput) {
    Sandbox box;
    // The child writes 20000 lines of 100 bytes, 2000000 in all, and still ends normally. Output
    // beyond the maximum therefore has to be read and dropped, since leaving it in the pipe would
    // block the child.
    Result result = runScript(box, TestSupport::floods(20000));
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output.size(), Platform::Process::MAX_OUTPUT);
}

TEST(ProcessTest, KilledAtTheLimit) {
    Sandbox box;
    Result result = runScript(box, "echo started\n" + TestSupport::hangs(), KILL_LIMIT);
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.output, "started\n");
    EXPECT_FALSE(box.isRunning("hung.pid"));
}

TEST(ProcessTest, KilledAtTheLimitAfterClosingItsOutput) {
    Sandbox box;
    Result result = runScript(box, "exec >/dev/null 2>&1\n" + TestSupport::hangs(), KILL_LIMIT);
    EXPECT_TRUE(result.timedOut);
    EXPECT_FALSE(box.isRunning("hung.pid"));
}

TEST(ProcessTest, KilledAtTheLimitWithWhatItStarted) {
    Sandbox box;
    Result result =
        runScript(box,
                  "PATH=/usr/bin:/bin\n"
                  "sleep 1000 &\n"
                  "echo $! > %RUN%/child.pid\n"
                  "sh -c 'sleep 1000 & echo $! > \"$1\"; wait' - %RUN%/grandchild.pid &\n"
                  "while [ ! -s %RUN%/grandchild.pid ]; do sleep 0.01; done\n"
                  "echo started\n" +
                      TestSupport::hangs(),
                  KILL_LIMIT);
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.output, "started\n");
    for (const char* name : {"hung.pid", "child.pid", "grandchild.pid"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(box.endsSoon(name));
        if (box.isRunning(name))
            box.kill(name);
    }
}

// A descendant that writes to the output for as long as it likes: the
// interpreter's own lines are the output. Lines that the descendant wrote
// before the interpreter's end are in the pipe with them, beyond telling
// apart, but no more than the pipe holds; the later ones are not heard.
TEST(ProcessTest, EndsWhenTheChildDoesThoughADescendantKeepsWriting) {
    const std::string own = "Python 3.11.0\n";
    for (const TestSupport::Chatterer& row : TestSupport::chatterers()) {
        for (int round = 1; round <= 5; ++round) {
            SCOPED_TRACE(std::string(row.name) + ", round " + std::to_string(round));
            Sandbox box;
            Result result = runScript(box, row.body);
            fs::remove(box.root() / "run" / "chatting");
            EXPECT_FALSE(result.timedOut);
            EXPECT_EQ(result.exitCode, 0);
            EXPECT_EQ(result.output.substr(0, own.size()), own);
            std::string rest = result.output.substr(std::min(own.size(), result.output.size()));
            EXPECT_LE(rest.size(), row.chatterAtMost);
            std::string lines;
            while (lines.size() < rest.size())
                lines += "chatter\n";
            EXPECT_EQ(rest, lines);
        }
    }
}

TEST(ProcessTest, EndsWhenTheChildDoesThoughADescendantHoldsTheOutput) {
    Sandbox box;
    // The background sleep inherits the output and would keep the pipe open for 600 seconds.
    // Reading until the stream ends would run into the limit, so the child's own exit has to end
    // the run.
    Result result = runScript(box,
                              "PATH=/usr/bin:/bin\n"
                              "sleep 600 &\n"
                              "echo $! > %RUN%/descendant.pid\n"
                              "echo done\n");
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "done\n");
    // A process left behind by a child that ended normally is not killed by run(), so the test has
    // to end it itself.
    EXPECT_TRUE(box.isRunning("descendant.pid"));
    box.kill("descendant.pid");
}

}  // namespace
