#include "Platform/FileSystem.h"
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace Platform::FileSystem;

TEST(FileSystemTest, TextForms) {
    struct Row {
        const char* path;
        const char* text;
        std::optional<std::string> parent;
    };
    // A parent is missing for a bare name, for the root and for the empty path. Trailing slashes
    // go before the parent is taken, so dir/// has none, instead of being its own parent. //x is
    // treated like /x, with the root as its parent.
    const Row rows[] = {
        {"src/Main.java", "src/Main.java", "src"},
        {"src//Main.java", "src/Main.java", "src"},
        {"./a/../b/", "./a/../b", "./a/.."},
        {"dir///", "dir", std::nullopt},
        {"Main.java", "Main.java", std::nullopt},
        {"/Main.java", "/Main.java", "/"},
        {"//x", "/x", "/"},
        {"/", "/", std::nullopt},
        {"///", "/", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(textForm(row.path), row.text);
        EXPECT_EQ(parent(row.path), row.parent);
    }
}

TEST(FileSystemTest, Joins) {
    EXPECT_EQ(join("bin", "node"), "bin/node");
    EXPECT_EQ(join("bin/", "node"), "bin/node");
    // An empty first part does not mean the current directory: the result lies in the root. A
    // caller that wants the current directory has to pass ".".
    EXPECT_EQ(join("", "node"), "/node");
    EXPECT_EQ(join("/", "node"), "/node");
    EXPECT_EQ(join(".", "node"), "./node");
}

TEST(FileSystemTest, AbsoluteKeepsDots) {
    std::string cwd = fs::current_path().string();
    // The ".." is not resolved, because a/.. need not lead back to the start when a is a symbolic
    // link.
    EXPECT_EQ(absolute("./a/../b"), cwd + "/./a/../b");
    EXPECT_EQ(absolute("/x/./y"), "/x/./y");
}

TEST(FileSystemTest, ExistenceAndSameFile) {
    TestSupport::Sandbox box;
    std::string file = box.write("f.txt", "x").string();
    std::string link = (box.work() / "link.txt").string();
    fs::create_symlink(file, link);
    fs::create_symlink(box.work() / "nowhere", box.work() / "dangling");
    EXPECT_TRUE(exists(file));
    EXPECT_TRUE(exists(box.work().string()));
    // Existence follows links, so a link whose target is missing counts as missing too.
    EXPECT_FALSE(exists((box.work() / "dangling").string()));
    // A path below a regular file makes the system report an error other than a plain absence, and
    // the answer must still be false.
    EXPECT_FALSE(exists(file + "/inside"));
    EXPECT_TRUE(sameFile(file, link));
    EXPECT_TRUE(sameFile(file, (box.work() / "." / "f.txt").string()));
    EXPECT_FALSE(sameFile(file, box.write("g.txt", "x").string()));
    // If one of the two files is missing the answer is false, so a caller may ask before the
    // output exists.
    EXPECT_FALSE(sameFile(file, (box.work() / "missing").string()));
}

TEST(FileSystemTest, CreateDirectories) {
    TestSupport::Sandbox box;
    std::string deep = (box.work() / "a" / "b" / "c").string();
    EXPECT_TRUE(createDirectories(deep));
    EXPECT_TRUE(fs::is_directory(deep));
    // Asking again for directories that are already there is a success, so callers need not check
    // first.
    EXPECT_TRUE(createDirectories(deep));
    std::string file = box.write("plain", "x").string();
    // Something exists at this path, but it is not a directory, so existence alone must not count
    // as success.
    EXPECT_FALSE(createDirectories(file));
    EXPECT_FALSE(createDirectories(file + "/below"));
}

TEST(FileSystemTest, AtomicWriteKeepsModeOfReplacedFile) {
    TestSupport::Sandbox box;
    fs::path target = box.write("out.py", "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(writeFile(target.string(), "new\r\n"));
    EXPECT_EQ(box.read("out.py"), "new\r\n");
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(FileSystemTest, AtomicWriteDropsSetIdAndStickyBits) {
    TestSupport::Sandbox box;
    fs::path target = box.write("out.py", "old");
    ASSERT_EQ(::chmod(target.c_str(), 07755), 0);
    ASSERT_TRUE(writeFile(target.string(), "new"));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0755));
}

TEST(FileSystemTest, WritesIntoAFifoAndLeavesItThere) {
    TestSupport::Sandbox box;
    fs::path fifo = box.work() / "out.py";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    std::string got;
    std::thread reader([&] { got = TestSupport::slurp(fifo); });
    EXPECT_TRUE(writeFile(fifo.string(), "text"));
    // Ends a reader still waiting for a writer, had the write not opened it.
    int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0)
        ::close(writer);
    reader.join();
    EXPECT_EQ(got, "text");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(box.listing(), std::vector<std::string>{"out.py"});
}

TEST(FileSystemTest, AtomicWriteGivesNewFilesTheUsualMode) {
    TestSupport::Sandbox box;
    fs::path usual = box.write("usual", "");  // made the ordinary way
    fs::path target = box.work() / "new.py";
    ASSERT_TRUE(writeFile(target.string(), ""));
    EXPECT_EQ(fs::status(target).permissions(), fs::status(usual).permissions());
    EXPECT_EQ(fs::file_size(target), 0u);
}

// Links on the way to the output are followed as the kernel follows them;
// one that leads nowhere is replaced by the file. In a sticky, world-
// writable directory our own links count like any other.
TEST(FileSystemTest, AtomicWriteThroughLinks) {
    struct Row {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links;  // link -> its text
        const char* write;                                       // the path written
        const char* written;                                     // where the bytes land
    };
    const Row rows[] = {
        {"to a file", {{"link.py", "real/out.py"}}, "link.py", "real/out.py"},
        {"a chain", {{"a.py", "b.py"}, {"b.py", "real/out.py"}}, "a.py", "real/out.py"},
        {"as a directory part", {{"dir", "real"}}, "dir/out.py", "real/out.py"},
        {"up and back", {{"real/up", ".."}}, "real/up/real/out.py", "real/out.py"},
        {"in a shared directory",
         {{"shared/link.py", "../real/out.py"}},
         "shared/link.py",
         "real/out.py"},
        {"leading nowhere", {{"link.py", "missing/out.py"}}, "link.py", "link.py"},
        {"in a loop", {{"a.py", "b.py"}, {"b.py", "a.py"}}, "a.py", "a.py"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestSupport::Sandbox box;
        box.write("real/out.py", "old");
        fs::create_directory(box.work() / "shared");
        ASSERT_EQ(::chmod((box.work() / "shared").c_str(), 01777), 0);
        for (const auto& [link, text] : row.links)
            fs::create_symlink(text, box.work() / link);
        ASSERT_TRUE(writeFile((box.work() / row.write).string(), "new"));
        EXPECT_EQ(box.read(row.written), "new");
        for (const auto& [link, text] : row.links) {
            if (link != std::string(row.written)) {
                EXPECT_TRUE(fs::is_symlink(box.work() / link)) << link;
            }
        }
        if (row.written != std::string("real/out.py")) {
            EXPECT_EQ(box.read("real/out.py"), "old");
        }
    }
}

// A link that another user put into a sticky, world-writable directory is
// not followed, by a write or by the making of directories, whatever the
// machine's own setting for such links.
TEST(FileSystemTest, PlantedLinkInASharedDirectoryIsNotFollowed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a link of another user";
    TestSupport::Sandbox box;
    box.write("home/notes.txt", "precious");
    fs::path shared = box.work() / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    for (const char* name : {"file.py", "dir"}) {
        fs::create_symlink(name == std::string("dir") ? "../home" : "../home/notes.txt",
                           shared / name);
        ASSERT_EQ(::lchown((shared / name).c_str(), 1234, 1234), 0);
    }
    EXPECT_FALSE(writeFile((shared / "file.py").string(), "new"));
    EXPECT_FALSE(writeFile((shared / "dir" / "notes.txt").string(), "new"));
    EXPECT_FALSE(createDirectories((shared / "dir" / "made").string()));
    EXPECT_EQ(box.listing(), (std::vector<std::string>{"home/", "home/notes.txt", "shared/",
                                                       "shared/dir", "shared/file.py"}));
    EXPECT_EQ(box.read("home/notes.txt"), "precious");
}

TEST(FileSystemTest, FailedAtomicWriteLeavesNothingBehind) {
    TestSupport::Sandbox box;
    fs::create_directory(box.work() / "out.py");
    box.write("out.py/inside", "keep");
    EXPECT_FALSE(writeFile((box.work() / "out.py").string(), "text"));
    EXPECT_FALSE(writeFile((box.work() / "missing" / "x.py").string(), "text"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(box.work())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"out.py"});
    EXPECT_EQ(box.read("out.py/inside"), "keep");
}

TEST(FileSystemTest, ReadFile) {
    TestSupport::Sandbox box;
    // The length is given because the literal holds a zero byte, where the string would otherwise
    // end: 3 bytes of mark, 4 of "line", 2 of line end, the zero, 3 of "end" and 0xFF make 14. The
    // bytes must come back unchanged, even though they are not valid UTF-8.
    std::string bytes("\xEF\xBB\xBFline\r\n\0end\xff", 14);
    box.write("data", bytes);
    EXPECT_EQ(readFile((box.work() / "data").string()), bytes);
    EXPECT_EQ(readFile(box.work().string()), std::nullopt);
    EXPECT_EQ(readFile((box.work() / "missing").string()), std::nullopt);
}

}  // namespace
