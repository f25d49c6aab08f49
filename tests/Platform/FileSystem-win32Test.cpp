/*
 * Checks the Platform::FileSystem functions on Windows, first as pure text and then against real
 * entries in a TestSupport::Sandbox. The text tests compare exact strings, so they fix how
 * separators, drives and shares come out, not merely where the path leads. The file tests create
 * entries through the sandbox or the functions themselves, and several look at the result through
 * the sandbox or std::filesystem too, so that two functions sharing one mistake do not pass by
 * agreeing with each other.
 */
#include "Platform/FileSystem.h"
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace Platform::FileSystem;

TEST(FileSystemTest, TextForms) {
    struct Row {
        const char* path;
        const char* text;
        std::optional<std::string> parent;
    };
    const Row rows[] = {
        {"src/Main.java", "src\\Main.java", "src"},
        {"src//Main.java", "src\\Main.java", "src"},
        {"src\\/Main.java", "src\\Main.java", "src"},
        {"./a/../b/", ".\\a\\..\\b", ".\\a\\.."},
        {"dir///", "dir", std::nullopt},
        {"Main.java", "Main.java", std::nullopt},
        {"/Main.java", "\\Main.java", "\\"},
        {"C:/x/y", "C:\\x\\y", "C:\\x"},
        {"C:\\x", "C:\\x", "C:\\"},
        {"C:\\", "C:\\", std::nullopt},
        {"C:/", "C:\\", std::nullopt},
        {"//server/share/x", "\\\\server\\share\\x", "\\\\server\\share"},
        {"/", "\\", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(textForm(row.path), row.text);
        EXPECT_EQ(parent(row.path), row.parent);
    }
}

TEST(FileSystemTest, JoinsAndAbsoluteForms) {
    EXPECT_EQ(join("bin", "node"), "bin\\node");
    EXPECT_EQ(join("C:\\bin\\", "node.exe"), "C:\\bin\\node.exe");
    // An empty first part still gets its separator, so the result is rooted, not relative.
    EXPECT_EQ(join("", "node"), "\\node");
    const std::string cwd = fs::current_path().string();
    // The letter and the colon, so the test needs a working directory on a drive letter.
    const std::string drive = cwd.substr(0, 2);
    // Dot segments stay as written; the working directory is only put in front.
    EXPECT_EQ(absolute(".\\a\\..\\b"), cwd + "\\.\\a\\..\\b");
    EXPECT_EQ(absolute("C:\\x\\.\\y"), "C:\\x\\.\\y");
    EXPECT_EQ(absolute("\\node"), drive + "\\node");
}

// On Windows path::string converts to a code page, so the UTF-8 bytes are taken instead and copied
// one by one, as a std::u8string does not convert to std::string.
std::string utf8(const fs::path& path) {
    std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

TEST(FileSystemTest, NamesOutsideAscii) {
    TestSupport::Sandbox box;
    const fs::path where = box.work() / u8"ünï" / u8"日本";
    const std::string dir = utf8(where);
    const std::string file = dir + "\\Grüße.java";
    ASSERT_TRUE(createDirectories(dir));
    ASSERT_TRUE(writeFile(file, "class A {}"));
    EXPECT_TRUE(exists(file));
    EXPECT_EQ(readFile(file), "class A {}");
    EXPECT_TRUE(sameFile(file, dir + "\\.\\Grüße.java"));
    // Asks by the wide-character name, which misses a file created under wrongly decoded bytes.
    EXPECT_TRUE(fs::is_regular_file(where / u8"Grüße.java"));
}

TEST(FileSystemTest, EveryExistingEntryIsExecutable) {
    TestSupport::Sandbox box;
    EXPECT_TRUE(isExecutable(box.write("notes.txt", "x").string()));
    EXPECT_TRUE(isExecutable(box.work().string()));
    EXPECT_FALSE(isExecutable((box.work() / "missing").string()));
}

TEST(FileSystemTest, AtomicWriteReplacesAndFailsCleanly) {
    TestSupport::Sandbox box;
    fs::path target = box.write("out.py", "old contents");
    ASSERT_TRUE(writeFile(target.string(), "new\r\n"));
    EXPECT_EQ(box.read("out.py"), "new\r\n");
    fs::create_directory(box.work() / "dir.py");
    EXPECT_FALSE(writeFile((box.work() / "dir.py").string(), "text"));
    EXPECT_FALSE(writeFile((box.work() / "missing" / "x.py").string(), "text"));
    // Neither failed write may leave a temporary file behind.
    EXPECT_EQ(box.listing(), (std::vector<std::string>{"dir.py/", "out.py"}));
}

TEST(FileSystemTest, ReadFileAndSameFile) {
    TestSupport::Sandbox box;
    // The length is explicit because the text holds a zero byte: 3 + 4 + 2 + 1 + 3 + 1 = 14.
    std::string bytes("\xEF\xBB\xBFline\r\n\0end\xff", 14);
    std::string file = box.write("data", bytes).string();
    EXPECT_EQ(readFile(file), bytes);
    EXPECT_EQ(readFile(box.work().string()), std::nullopt);
    EXPECT_EQ(readFile((box.work() / "missing").string()), std::nullopt);
    // Names differing in letter case name one file.
    EXPECT_TRUE(sameFile(file, (box.work() / "DATA").string()));
    EXPECT_FALSE(sameFile(file, box.write("other", "x").string()));
    EXPECT_FALSE(createDirectories(file));
    EXPECT_FALSE(createDirectories(file + "\\below"));
}

}  // namespace
