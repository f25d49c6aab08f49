/*
 * Runs real child programs through Platform::Process::run on Windows and checks the started,
 * timedOut, exitCode and output fields of the result. Most tests place a program in their own
 * Sandbox with box.script, whose text is a list of steps such as out, err, args and exit, and
 * compare what comes back. Where a process may outlive the call, its pid file's name is used to
 * ask the sandbox whether it still runs.
 */
#include "Platform/Process.h"
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <windows.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Platform::Process::Result;
using TestSupport::Sandbox;

// The limit of the tests that expect a kill at the limit. A child must have
// started and printed before it, so it is generous: a busy machine may be
// slow to start one.
constexpr std::chrono::milliseconds KILL_LIMIT = 5s;

// The program is written anew on each call, so one test can run several step lists under the same
// path.
Result runFake(const Sandbox& box, const fs::path& program, const std::string& steps,
               const std::string& argument = "--version", std::chrono::milliseconds limit = 120s) {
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
    // Blanks in the program's own path put its quoting to the test along with the argument's.
    const fs::path spaced = box.root() / "Program Files" / "my tool" / "node.exe";
    // A Windows process receives a single command line, so each word must be quoted such that the
    // child splits it back unchanged. The empty word would vanish without quotes, and a backslash
    // right before the closing quote would turn that quote into text unless it is doubled.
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
        Result result = Platform::Process::run((box.bin() / name).string(), "--version", 120s);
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
    // The 3000 above gave 100 bytes each; at that rate 20000 would give 2,000,000, of which the
    // result keeps MAX_OUTPUT. The child must still get to its end within the limit, so its output
    // has to be read on past that size.
    result = runFake(box, box.bin() / "tool.exe", TestSupport::floods(20000));
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.output.size(), Platform::Process::MAX_OUTPUT);
}

TEST(ProcessTest, KilledAtTheLimit) {
    Sandbox box;
    Result result = runFake(box, box.bin() / "tool.exe", "out started\n" + TestSupport::hangs(),
                            "--version", KILL_LIMIT);
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.exitCode, -1);
    EXPECT_EQ(result.output, "started\n");
    EXPECT_FALSE(box.isRunning("hung.pid"));
}

// The child sets an event through the handle value of ours; only a handle
// it inherited can reach our event.
TEST(ProcessTest, InheritsNoOtherHandle) {
    Sandbox box;
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    // Manual reset and not signalled at first, so once set it stays set until the checks below
    // read it.
    HANDLE held = CreateEventW(&inherit, TRUE, FALSE, nullptr);
    ASSERT_NE(held, nullptr);
    const fs::path tool = box.bin() / "tool.exe";
    // An inherited handle has the same value in the child, so the number is enough to name it
    // there.
    box.script(tool, "signal " + std::to_string(reinterpret_cast<std::uintptr_t>(held)) + "\n");
    Result result = Platform::Process::run(tool.string(), "--version", 120s);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(WaitForSingleObject(held, 0), WAIT_TIMEOUT);
    // The same child started the plain way, inheriting everything, reaches it.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write to the command line, so it gets a modifiable buffer.
    std::wstring line = L"\"" + tool.wstring() + L"\"";
    ASSERT_TRUE(CreateProcessW(tool.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                               nullptr, nullptr, &startup, &process));
    WaitForSingleObject(process.hProcess, 120000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Without this proof the timeout seen above would also pass if the child were unable to signal
    // any event.
    EXPECT_EQ(WaitForSingleObject(held, 0), WAIT_OBJECT_0);
    CloseHandle(held);
}

TEST(ProcessTest, EndsWhenTheChildDoesThoughADescendantHoldsTheOutput) {
    Sandbox box;
    box.script(box.bin() / "sleeper.exe", "sleep 600000\n");
    Result result =
        runFake(box, box.bin() / "tool.exe", "spawn sleeper.exe %RUN%\\descendant.pid\nout done\n");
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "done\n");
    // The descendant is still alive, so run cannot have waited for it to let go of the output. It
    // would go on sleeping after the test, hence the kill.
    EXPECT_TRUE(box.isRunning("descendant.pid"));
    box.kill("descendant.pid");
}

TEST(ProcessTest, TheLimitEndsTheDescendantsToo) {
    Sandbox box;
    box.script(box.bin() / "sleeper.exe", "sleep 600000\n");
    Result result = runFake(box, box.bin() / "tool.exe",
                            "spawn sleeper.exe %RUN%\\descendant.pid\n" + TestSupport::hangs(),
                            "--version", KILL_LIMIT);
    EXPECT_TRUE(result.timedOut);
    EXPECT_FALSE(box.isRunning("hung.pid"));
    EXPECT_FALSE(box.isRunning("descendant.pid"));
}

}  // namespace
