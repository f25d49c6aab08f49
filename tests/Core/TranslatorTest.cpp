/*
 * Runs the complete translator and checks both the text it returns and the messages it prints on
 * standard output. The tests go through translate, which pairs the two in an Outcome. A whole
 * class is compared with fixture files, and short inputs cover refused language pairs and the
 * cleaning of blank lines.
 */
#include "Core/Translator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string readFixture(const std::string& name) {
    // Binary mode keeps the line ends as stored, since the comparison is exact.
    std::ifstream in(std::string(TARNVEL_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
    // A fatal ASSERT cannot be used in a function that returns a value, so a missing file is
    // reported by name and the test goes on with an empty text.
    EXPECT_TRUE(in) << name;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Outcome {
    std::string text;
    std::string console;
};

Outcome translate(const std::string& source, const std::string& from, const std::string& to) {
    // The capture must begin before the call and be ended by GetCapturedStdout; a second capture
    // cannot start while one is open.
    testing::internal::CaptureStdout();
    std::string text = Core::Translator().translate(source, from, to);
    return {text, testing::internal::GetCapturedStdout()};
}

TEST(TranslatorTest, TranslatesAWholeClassToBothTargets) {
    const std::string source = readFixture("Inventory.java");
    Outcome python = translate(source, "java", "python");
    EXPECT_EQ(python.text, readFixture("Inventory.py"));
    EXPECT_EQ(python.console, "");
    Outcome javascript = translate(source, "java", "javascript");
    EXPECT_EQ(javascript.text, readFixture("Inventory.js"));
    EXPECT_EQ(javascript.console, "");
}

TEST(TranslatorTest, RefusalsAreReportedAndTheTextGoesOn) {
    struct Row {
        const char* from;
        const char* to;
        const char* source;
        const char* text;
        const char* console;
    };
    // Equality is tested first, ignoring case and treating "js" as "javascript", so even the
    // unknown "abc" and "ABC" count as the same language. Other refusals still clean the text: "x
    // = 1  \n\n\n" comes back as "x = 1".
    const Row rows[] = {
        // Equal words return the input exactly, line ends and blanks included.
        {"js", "javascript", "a  \r\nb\n\n", "a  \r\nb\n\n",
         "[WARN]  Source and target language are the same.\n"},
        {"abc", "ABC", "x \n", "x \n", "[WARN]  Source and target language are the same.\n"},
        {"python", "js", "x = 1  \n\n\n", "x = 1",
         "[ERROR] Unsupported source language: python (only java supported)\n"},
        {"Kotlin", "py", "val x\n", "val x",
         "[ERROR] Unsupported source language: Kotlin (only java supported)\n"},
        {"java", "abc", "int x;\r\n", "int x;", "[ERROR] java -> abc not supported.\n"},
        {"JAVA", "PY", "return;", "return", ""},
        {"java", "JS", "", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.from) + " -> " + row.to);
        Outcome outcome = translate(row.source, row.from, row.to);
        EXPECT_EQ(outcome.text, row.text);
        EXPECT_EQ(outcome.console, row.console);
    }
}

TEST(TranslatorTest, ResultsAreCleaned) {
    // The three blank lines in the middle shrink to one, the two at the start also to one, and
    // trailing blanks and line ends go, while the indentation stays.
    Outcome out = translate("\n\n  int a = 1;   \n\n\n\n  int b = 2;\n\n", "java", "python");
    EXPECT_EQ(out.text, "\n  a = 1\n\n  b = 2");
}

}  // namespace
