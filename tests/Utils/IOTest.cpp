/*
 * Checks the file helpers for reading, writing and cutting extensions against real files in a
 * sandbox. Each read or write runs with standard output captured, because the helpers report a
 * failure there as well as through their result. Success therefore has to print nothing, and
 * failure exactly one line that names the path.
 */
#include "Support/Sandbox.h"
#include "Utils/IO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(IOTest, NoExt) {
    struct Row {
        const char* path;
        const char* cut;
    };
    // The cut falls at the last dot of the whole path, even when that dot is in a directory name:
    // in "a.b/c.d/e" it is at index 5, which leaves "a.b/c". Without a dot the path comes back
    // unchanged.
    const Row rows[] = {
        {"src/Main.java", "src/Main"},
        {"my.project/Main", "my"},
        {"Main", "Main"},
        {"archive.tar.java", "archive.tar"},
        {".java", ""},
        {"", ""},
        {"./Main", ""},
        {"a.b/c.d/e", "a.b/c"},
        {"Main.", "Main"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(Utils::IO::noExt(row.path), row.cut);
    }
}

TEST(IOTest, ReadKeepsEveryByte) {
    TestSupport::Sandbox box;
    // The byte order mark, the CRLF pairs and the missing final line break must all survive, so a
    // text-mode read or any trimming would show up here.
    std::string text =
        "\xEF\xBB\xBF"
        "class A {\r\n  String s = \"\xC3\xA9\xE2\x82\xAC\";\r\n}";
    box.write("A.java", text);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Utils::IO::read((box.work() / "A.java").string()), text);
    // An empty file is a successful read of "", distinct from the nullopt of a failed one.
    box.write("empty", "");
    EXPECT_EQ(Utils::IO::read((box.work() / "empty").string()), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(IOTest, FailedReadsAreReported) {
    TestSupport::Sandbox box;
    std::string base = box.work().string();
    // Three kinds of malformed UTF-8: a lead byte followed by "(" instead of a continuation byte,
    // "/" encoded in two bytes, and the surrogate U+D800.
    box.write("bad.java", "ok \xC3(");
    box.write("overlong", "\xC0\xAF");
    box.write("surrogate", "\xED\xA0\x80");
    // Writing a file below dir.java makes dir.java a directory, which cannot be read as a file.
    box.write("dir.java/x", "");
    struct Row {
        std::string path;
        std::string shown;
    };
    // The message shows a tidied path: the doubled slash and the trailing one in "//dir.java/" are
    // gone.
    const Row rows[] = {
        {base + "/bad.java", base + "/bad.java"},   {base + "/overlong", base + "/overlong"},
        {base + "/surrogate", base + "/surrogate"}, {base + "//dir.java/", base + "/dir.java"},
        {base + "/missing", base + "/missing"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        testing::internal::CaptureStdout();
        EXPECT_EQ(Utils::IO::read(row.path), std::nullopt);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "Cannot read: " + TestSupport::separated(row.shown) + "\n");
    }
}

TEST(IOTest, WriteCreatesParentsAndReplaces) {
    TestSupport::Sandbox box;
    std::string base = box.work().string();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(Utils::IO::write(base + "/a/b/Out.py", "x = 1\r\n\xEF\xBB\xBFy"));
    // The second text is shorter than the first, so leftover bytes would show if the file were not
    // truncated.
    EXPECT_TRUE(Utils::IO::write(base + "/a/b/Out.py", "z"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(box.read("a/b/Out.py"), "z");
    EXPECT_TRUE(Utils::IO::write(base + "/a/c.js", "x = 1\r\n\xEF\xBB\xBFy"));
    EXPECT_EQ(box.read("a/c.js"), "x = 1\r\n\xEF\xBB\xBFy");
}

TEST(IOTest, FailedWritesAreReportedAndLeaveNoTrace) {
    TestSupport::Sandbox box;
    std::string base = box.work().string();
    // A regular file standing where a parent directory is needed blocks the first two rows; a
    // directory standing at the target name blocks the third.
    box.write("file", "keep");
    box.write("Out.py/inside", "keep");
    struct Row {
        std::string path;
        std::string shown;
    };
    const Row rows[] = {
        {base + "/file/Out.py", base + "/file/Out.py"},
        {base + "/file/deeper/Out.py", base + "/file/deeper/Out.py"},
        {base + "//Out.py", base + "/Out.py"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(Utils::IO::write(row.path, "text"));
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "Cannot write: " + TestSupport::separated(row.shown) + "\n");
    }
    // The count would rise if a failed write left a temporary file or a new directory behind.
    std::size_t entries = 0;
    for (const auto& entry : fs::recursive_directory_iterator(box.work())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 3u);  // file, Out.py, Out.py/inside
    EXPECT_EQ(box.read("file"), "keep");
}

}  // namespace
