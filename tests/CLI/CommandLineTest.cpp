// The program as a whole: the command words, the usage and version texts,
// and how the process ends.

#include "CLI/Help.h"
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using TestSupport::RunResult;
using TestSupport::Sandbox;
using Words = std::vector<std::string>;

// The usage text keeps its own line breaks; the console adds its line end.
const std::string USAGE_SHOWN = std::string(CLI::Help::USAGE) + TestSupport::EOL;

void expectRun(const RunResult& result, const std::string& out) {
    EXPECT_EQ(result.out, out);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

TEST(CommandLineTest, UsageText) {
    Sandbox box;
    const Words rows[] = {{}, {"help"}, {"--help"}, {"help", "x.java", "--to", "python"}};
    for (const Words& words : rows) {
        SCOPED_TRACE(testing::PrintToString(words));
        expectRun(box.run(words), USAGE_SHOWN);
    }
}

TEST(CommandLineTest, VersionText) {
    Sandbox box;
    const std::string version = "Tarnvel 1.0.0" + TestSupport::EOL;
    expectRun(box.run({"--version"}), version);
    expectRun(box.run({"--version", "Main.java", "--to", "python", "--x"}), version);
}

TEST(CommandLineTest, UnknownCommandWords) {
    Sandbox box;
    for (const char* word :
         {"-h", "version", "Translate", "HELP", "--from", " help", "transl", ""}) {
        SCOPED_TRACE(word);
        expectRun(box.run({word, "--to", "python"}),
                  "[ERROR] Unknown command: " + std::string(word) + TestSupport::EOL + USAGE_SHOWN);
    }
}

TEST(CommandLineTest, ClosedOutputDoesNotEndTheProgram) {
    if (!TestSupport::HAS_POSIX_SHELL)
        GTEST_SKIP() << "needs a POSIX shell";
    Sandbox box;
    // The reader of the pipe goes away before the program writes a byte;
    // the gate makes that order certain.
    std::string command =
        "mkfifo ../run/gate && { cat ../run/gate >/dev/null; " +
        box.invocation({"help"}, {box.pathAssignment()}) +
        " 2>../run/err; echo $? >../run/status; } | { exec 0<&-; echo >../run/gate; }";
    ASSERT_EQ(box.shell(command), 0);
    RunResult result = box.capture("cat ../run/status; cat ../run/err >&2");
    EXPECT_EQ(result.out, "0\n");
    EXPECT_EQ(result.err, "");
}

TEST(CommandLineTest, UnexpectedFailureEndsWithStatusOne) {
    if (!TestSupport::HAS_POSIX_SHELL)
        GTEST_SKIP() << "needs a POSIX shell";
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a sanitized program cannot start in a small address space";
#endif
    Sandbox box;
    // Reading a huge file in a small address space exhausts memory.
    box.write("big", "");
    std::filesystem::resize_file(box.work() / "big", std::uintmax_t{1} << 32);
    RunResult result = box.capture("ulimit -v 262144 && " +
                                   box.invocation({"detect", "big"}, {box.pathAssignment()}));
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "tarnvel: error: std::bad_alloc\n");
    EXPECT_EQ(result.status, 1);
}

}  // namespace
