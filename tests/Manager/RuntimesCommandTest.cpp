// The runtimes command, run as the program with fake interpreters on PATH.

#include "Platform/Environment.h"
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using TestSupport::RunResult;
using TestSupport::Sandbox;
using Env = std::vector<std::string>;

const std::string HEADER = "Runtimes in PATH:\n";
const std::string NO_NODE = "[WARN]  Node.js  (javascript) -> NOT FOUND\n";
const std::string NO_PYTHON = "[WARN]  Python   (python) -> NOT FOUND\n";

// GoogleTest builds a new fixture object for each test, so scripts and recorded starts do not
// carry over. The tests compare whole outputs, which also pins the column padding and the order of
// the two lines.
class RuntimesCommandTest : public ::testing::Test {
  protected:
    std::string node(const fs::path& path, const std::string& version) {
        return "[OK]    Node.js  (javascript) -> " + path.string() + " (" + version + ")\n";
    }
    std::string python(const fs::path& path, const std::string& version) {
        return "[OK]    Python   (python) -> " + path.string() + " (" + version + ")\n";
    }
    void expectRun(const RunResult& result, const std::string& out) {
        EXPECT_EQ(result.out, TestSupport::console(out));
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
    }
    // Both interpreters in bin/, one answering on each stream.
    void withBoth() {
        box_.script(box_.bin() / "node", TestSupport::printsOnStdout("v20.11.0"));
        // The carriage return at the end is missing from the text bothListed() expects, so this
        // script also checks that the version is trimmed and that an answer on standard error is
        // accepted.
        box_.script(box_.bin() / "python3", TestSupport::printsOnStderr("Python 3.12.1\r"));
    }
    std::string bothListed() {
        return HEADER + node(box_.bin() / "node", "v20.11.0") +
               python(box_.bin() / "python3", "Python 3.12.1");
    }

    Sandbox box_;
};

TEST_F(RuntimesCommandTest, NoneFound) {
    withBoth();
    // Env{} holds no search path at all. The interpreters do exist in bin, so finding them here
    // would mean the program looks somewhere other than PATH.
    expectRun(box_.run({"runtimes"}, Env{}), HEADER + NO_NODE + NO_PYTHON);
    fs::create_directory(box_.root() / "empty");
    expectRun(box_.run({"runtimes"}, {"PATH=" + (box_.root() / "empty").string()}),
              HEADER + NO_NODE + NO_PYTHON);
    // An empty record shows that nothing was started in either run, not merely that nothing was
    // listed.
    EXPECT_EQ(box_.starts(), "");
}

TEST_F(RuntimesCommandTest, OneFound) {
    box_.script(box_.bin() / "python3", TestSupport::printsOnStderr("Python 3.12.1"));
    expectRun(box_.run({"runtimes"}),
              HEADER + NO_NODE + python(box_.bin() / "python3", "Python 3.12.1"));
}

TEST_F(RuntimesCommandTest, BothFoundEachStartedTwiceInOrder) {
    withBoth();
    expectRun(box_.run({"runtimes"}), bothListed());
    // The order tells two full rounds over the list apart from two starts in a row, which would
    // read node, node, python3, python3.
    EXPECT_EQ(box_.starts(), "node\npython3\nnode\npython3\n");
}

TEST_F(RuntimesCommandTest, SpellingsOfTheSearchPath) {
    withBoth();
    const std::string bin = box_.bin().string();
    const std::string empty = (box_.root() / "empty").string();
    const char sep = Platform::Environment::pathListSeparator();
    fs::create_directory(empty);
    const Env rows[] = {
        {"PATH=" + bin + sep},
        {"PATH=" + bin + sep + sep},
        {"PATH=" + empty + sep + sep + bin},
        {"Path=" + bin},
        {"path=" + empty, "PATH=" + bin, "Path=" + empty},
        // Without the exact name, the spelling that sorts first.
        {"pATH=" + empty, "PaTh=" + bin},
        {"PaTh=" + bin, "pATH=" + empty},
    };
    for (const Env& env : rows) {
        SCOPED_TRACE(testing::PrintToString(env));
        expectRun(box_.run({"runtimes", "--to", "python"}, env), bothListed());
    }
}

TEST_F(RuntimesCommandTest, RelativeEntryKeepsItsDot) {
    box_.script("python3", TestSupport::printsOnStdout("Python 3.11.0"));
    // The entry is made absolute against the working directory without being simplified, so the
    // listed path still has "/./" in it.
    expectRun(box_.run({"runtimes"}, {"PATH=."}),
              HEADER + NO_NODE + python(box_.work() / "." / "python3", "Python 3.11.0"));
}

TEST_F(RuntimesCommandTest, UnusableCandidatesAreSkipped) {
    const fs::path other = box_.root() / "other";
    // bin: a failing python3, a directory called node, a python3.exe that
    // cannot be executed; other: a python3 never tried, working python and
    // node.exe.
    box_.script(box_.bin() / "python3", TestSupport::exitsWith(1));
    // A directory carries a matching name and usually has its execute bits set, so a check of
    // permissions alone would accept it.
    fs::create_directories(box_.bin() / "node" / "inside");
    box_.script(box_.bin() / "python3.exe", TestSupport::printsOnStdout("never"));
    // Without execute permission this file has to be passed over, and its answer "never" must not
    // show up.
    fs::permissions(box_.bin() / "python3.exe", fs::perms::owner_read | fs::perms::owner_write);
    box_.script(other / "python3", TestSupport::printsOnStdout("not this one"));
    box_.script(other / "python", TestSupport::printsNothing());
    box_.script(other / "node.exe", TestSupport::printsOnStdout("v18.0.0"));
    const char sep = Platform::Environment::pathListSeparator();
    expectRun(box_.run({"runtimes"}, {"PATH=" + box_.bin().string() + sep + other.string()}),
              HEADER + node(other / "node.exe", "v18.0.0") + python(other / "python", ""));
    // In the first round bin/python3 starts and fails. The search then moves on to the name python
    // instead of trying other/python3, so a name is given up after its first executable match
    // fails. The second round starts just the two that worked, which makes five starts: three,
    // then two. An empty answer with a good exit, as from other/python, still counts as found.
    EXPECT_EQ(box_.starts(), "node.exe\npython3\npython\nnode.exe\npython\n");
}

TEST_F(RuntimesCommandTest, FloodingInterpreterIsReadToTheEnd) {
    // 3000 lines of 100 bytes make 300000 bytes. The expected text leaves out the last line break,
    // because the version is trimmed at its end, and so has 299999.
    box_.script(box_.bin() / "python3", TestSupport::floods(3000));
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += std::string(99, 'x') + (i < 2999 ? "\n" : "");
    // The version text keeps its inner line breaks as the interpreter wrote them.
    RunResult result = box_.run({"runtimes"});
    EXPECT_EQ(result.out, TestSupport::console(HEADER + NO_NODE) + "[OK]    Python   (python) -> " +
                              (box_.bin() / "python3").string() + " (" + text + ")" +
                              TestSupport::EOL);
    EXPECT_EQ(result.status, 0);
}

// A descendant that goes on writing to the interpreter's output: what it
// wrote before the interpreter's end is in the listing, as the interpreter's
// own, but no more than a pipe holds; what it writes later is not.
TEST_F(RuntimesCommandTest, DescendantStillWritingIsNotWaitedFor) {
    if (!TestSupport::HAS_POSIX_SHELL)
        GTEST_SKIP() << "needs a POSIX shell";
    for (const TestSupport::Chatterer& row : TestSupport::chatterers()) {
        box_.script(box_.bin() / "python3", row.body);
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(std::string(row.name) + ", round " + std::to_string(round));
            RunResult result = box_.run({"runtimes"});
            std::string listed = HEADER + NO_NODE + python(box_.bin() / "python3", "Python 3.11.0");
            const std::string end = ")\n";
            listed.erase(listed.size() - end.size());
            ASSERT_GE(result.out.size(), listed.size() + end.size()) << result.out;
            std::string chatter =
                result.out.substr(listed.size(), result.out.size() - listed.size() - end.size());
            EXPECT_EQ(result.out, listed + chatter + end);
            EXPECT_LE(chatter.size(), row.chatterAtMost);
            std::string lines;
            while (lines.size() < chatter.size())
                lines += "\nchatter";
            EXPECT_EQ(chatter, lines);
            EXPECT_EQ(result.status, 0);
        }
    }
}

TEST_F(RuntimesCommandTest, HangingInterpreterIsCutOffAndKilled) {
    box_.script(box_.bin() / "node", TestSupport::printsOnStdout("v20.11.0"));
    box_.script(box_.bin() / "python3", TestSupport::hangs());
    // An interpreter that does not answer in time is listed as not found, and the line for node is
    // unaffected by it.
    expectRun(box_.run({"runtimes"}), HEADER + node(box_.bin() / "node", "v20.11.0") + NO_PYTHON);
    // Giving up on the answer is not enough: the hung process itself must be gone once the command
    // returns.
    EXPECT_FALSE(box_.isRunning("hung.pid"));
}

}  // namespace
