/*
 * Exercises interpreter lookup against files placed in a sandbox and a runner that starts nothing.
 * A finder takes a search path and a runner: searchPath looks for one file name, resolve turns a
 * language word into the path of an interpreter that passes its check, and printAll lists what was
 * found. The fake runner looks programs up by exact string, so the strings the fixture returns
 * serve both as its keys and as the expected results. The recorded starts show which candidates
 * were tried, and in what order.
 */
#include "Platform/Environment.h"
#include "Runtime/Finder.h"
#include "Support/FakeRunner.h"
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Runtime::Finder;
using TestSupport::FakeRunner;
using TestSupport::Sandbox;
using Starts = std::vector<std::string>;

// Runs the rest of a test from `directory`: an empty or relative search path
// entry is then on the sandbox's drive, wherever the tests were started.
class InDirectory {
  public:
    explicit InDirectory(const fs::path& directory) : previous_(fs::current_path()) {
        fs::current_path(directory);
    }
    // A guard local to a test body is destroyed before the fixture's members, so the process has
    // left the sandbox directory by the time box_ is destroyed.
    ~InDirectory() { fs::current_path(previous_); }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

  private:
    fs::path previous_;
};

class FinderTest : public ::testing::Test {
  protected:
    // An empty file at `relative` under the sandbox root, executable or not.
    std::string place(const std::string& relative, bool executable = true) {
        // Native separators matter because the returned string is compared with the finder's
        // result and used as a key in the runner's table.
        fs::path path = (box_.root() / relative).make_preferred();
        fs::create_directories(path.parent_path());
        std::ofstream(path).put('\n');
        fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read);
        return path.string();
    }
    std::string dir(const std::string& relative) const {
        return (box_.root() / relative).make_preferred().string();
    }
    // Joins entries with the platform's separator and keeps empty ones: {"", "x"} gives the
    // separator followed by x, and {"", ""} gives a single separator. Testing value.empty()
    // instead of `first` would lose the leading separators.
    std::string list(std::initializer_list<std::string> directories) const {
        std::string value;
        bool first = true;
        for (const std::string& directory : directories) {
            if (!first)
                value += Platform::Environment::pathListSeparator();
            value += directory;
            first = false;
        }
        return value;
    }

    Sandbox box_;
    FakeRunner runner_;
};

TEST_F(FinderTest, LanguageWordsInAnyCase) {
    std::string node = place("a/node");
    runner_.answers(node, "v20");
    Finder finder(dir("a"), runner_);
    for (const char* word : {"javascript", "js", "JS", "JavaScript"}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(finder.resolve(word), node);
    }
}

// A file called java is on the path, yet the word java gives nothing and is not even started.
// python3 is there too, so falling back to a known interpreter would show up among the starts.
TEST_F(FinderTest, UnknownWordStartsNothing) {
    place("a/java");
    place("a/python3");
    Finder finder(dir("a"), runner_);
    for (const char* word : {"java", "abc", "", "node"}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(finder.resolve(word), std::nullopt);
    }
    EXPECT_TRUE(runner_.starts().empty());
}

// The search for python3 stops at a/python3, which exits with 1. The working b/python3 is not
// tried; the lookup moves on to the next name, python, and finds it in b.
TEST_F(FinderTest, OnlyTheFirstMatchOfANameIsTried) {
    std::string failing = place("a/python3");
    std::string later = place("b/python3");
    std::string python = place("b/python");
    runner_.answers(failing, "broken", 1);
    runner_.answers(later, "Python 3");
    runner_.answers(python, "Python 3");
    EXPECT_EQ(Finder(list({dir("a"), dir("b")}), runner_).resolve("python"), python);
    EXPECT_EQ(runner_.starts(), (Starts{failing + " --version", python + " --version"}));
}

// The first candidate times out. The second is a directory, which the path search accepts; it is
// started as well, but the runner has no answer for it, so it counts as not startable.
TEST_F(FinderTest, NoCandidatePasses) {
    std::string hung = place("a/python3");
    runner_.hangs(hung);
    place("a/python/inside");  // makes a directory called python
    EXPECT_EQ(Finder(dir("a"), runner_).resolve("py"), std::nullopt);
    EXPECT_EQ(runner_.starts(), (Starts{hung + " --version", dir("a/python") + " --version"}));
}

TEST_F(FinderTest, SearchPathEntries) {
    std::string node = place("b/node");
    place("a/node", false);  // not executable: skipped
    InDirectory inside(box_.root());
    // The path without its root (and drive): an empty entry supplies that.
    std::string rootRelative = fs::path(node).relative_path().string();
    // Where every file counts as executable, the first node is taken.
    const std::string first = TestSupport::HAS_EXECUTE_PERMISSION ? node : dir("a/node");
    struct Row {
        const char* name;
        std::optional<std::string> path;
        std::string fileName;
        std::optional<std::string> found;
    };
    // An unset path has no entries, while an empty string is one empty entry and finds the file
    // from the root. A lone separator finds nothing, but a separator followed by a directory does
    // begin with an empty entry. The row with dir("") has an entry ending in a separator, and the
    // result must not double it.
    const Row rows[] = {
        {"unset", std::nullopt, "node", std::nullopt},
        {"in order", list({dir("none"), dir("a"), dir("b")}), "node", first},
        {"trailing separators", list({dir("b"), "", ""}), "node", node},
        {"separators only", list({"", ""}), rootRelative, std::nullopt},
        {"empty entry is the root", "", rootRelative, node},
        {"leading empty entry", list({"", dir("a")}), rootRelative, node},
        {"a directory counts", dir(""), "b", dir("b")},
        {"missing", dir("b"), "python", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Finder(row.path, runner_).searchPath(row.fileName), row.found);
    }
}

// The entry is made absolute against the current directory but not normalised, so the "." stays in
// the result. The expected value reads the current directory only after the guard has changed it.
TEST_F(FinderTest, RelativeEntriesKeepTheirDots) {
    place("b/node");
    InDirectory beside(box_.root().parent_path());
    fs::path relative = box_.root().filename() / "b" / ".";
    std::string expected = (fs::current_path() / relative / "node").string();
    EXPECT_EQ(Finder(relative.string(), runner_).searchPath("node"), expected);
}

TEST_F(FinderTest, ListingChecksEverythingBeforePrinting) {
    std::string node = place("a/node");
    std::string python = place("a/python3");
    runner_.answers(node, "v20.11.0\n");
    runner_.answers(python, "Python 3.12.1\r\n");
    testing::internal::CaptureStdout();
    Finder(dir("a"), runner_).printAll();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Runtimes in PATH:\n"
              "[OK]    Node.js  (javascript) -> " +
                  node +
                  " (v20.11.0)\n"
                  "[OK]    Python   (python) -> " +
                  python + " (Python 3.12.1)\n");
    // Both checks come before either version query. Checking and printing one interpreter at a
    // time would give node, node, python, python instead.
    EXPECT_EQ(runner_.starts(), (Starts{node + " --version", python + " --version",
                                        node + " --version", python + " --version"}));
}

TEST_F(FinderTest, ListingWithoutInterpreters) {
    testing::internal::CaptureStdout();
    Finder(std::nullopt, runner_).printAll();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Runtimes in PATH:\n"
              "[WARN]  Node.js  (javascript) -> NOT FOUND\n"
              "[WARN]  Python   (python) -> NOT FOUND\n");
    EXPECT_TRUE(runner_.starts().empty());
}

}  // namespace
