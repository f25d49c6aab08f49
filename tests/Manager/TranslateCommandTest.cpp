// The translate command, run as the program: its checks and messages in
// order, the output path, and what is (not) written.

#include "Support/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using TestSupport::RunResult;
using TestSupport::Sandbox;
using Words = std::vector<std::string>;
using Names = std::vector<std::string>;

const std::string JAVA = "public class Main {\n    int x = 5;\n}\n";
const std::string NO_RUNTIME_HINT =
    "[INFO]  Install Node.js (javascript) or Python (python) and retry.\n";

// Scripts are installed per test through withPython() and withNode(), so a test that calls neither
// runs with no interpreter to be found. box_.starts() then tells how far a command got, since the
// interpreter check sits between reading the input and writing the output.
class TranslateCommandTest : public ::testing::Test {
  protected:
    void withPython() {
        box_.script(box_.bin() / "python3", TestSupport::printsOnStdout("Python 3.12.1"));
    }
    void withNode() { box_.script(box_.bin() / "node", TestSupport::printsOnStdout("v20.11.0")); }

    // Refusals and failed writes also end with status 0 and leave standard error empty, so a
    // caller has to read the text to learn the outcome.
    void expectRun(const RunResult& result, const std::string& out) {
        EXPECT_EQ(result.out, TestSupport::console(out));
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
    }

    // The engine's warning for equal language words, then the ok line.
    void expectSameLanguageRun(const RunResult& result, const std::string& output) {
        // The warning does not end the command: the output file is still written and reported.
        expectRun(result,
                  "[WARN]  Source and target language are the same.\n"
                  "[OK]    Translated: " +
                      output + "\n");
    }

    Sandbox box_;
};

TEST_F(TranslateCommandTest, EachCheckEndsTheCommandBeforeAnyInterpreterStarts) {
    // With a working python3 on the path, the empty start record at the end proves that the checks
    // came first. Without it that record would be empty in any case.
    withPython();
    box_.write("Main.java", JAVA);
    // This file is here to create the directory src, which a row below passes as input.
    box_.write("src/x.java", "");
    // The byte 0xC3 opens a two-byte UTF-8 sequence, but a quotation mark follows, so the file
    // exists and yet cannot be read as text.
    box_.write("sub/Bad.java", "class Bad { String s = \"\xC3\"; }");
    struct Row {
        Words words;
        std::string out;
    };
    // The rows follow the order of the checks: input word, --from, --to, existence, reading. An
    // option directly after --from is not taken as its value, so "--from --to python" lacks a
    // source. Empty words do count as given, which is why the row of empty strings gets as far as
    // the file check. A failed read prints two lines, the first with the tidied path and the
    // second with the path as typed.
    const Row rows[] = {
        {{"translate"}, "[ERROR] No input file.\n"},
        {{"translate", "--from", "java", "--to", "python"}, "[ERROR] No input file.\n"},
        {{"translate", "Main.java"}, "[ERROR] --from is required.\n"},
        {{"translate", "Main.java", "--to", "python"}, "[ERROR] --from is required.\n"},
        {{"translate", "Main.java", "--from", "--to", "python"}, "[ERROR] --from is required.\n"},
        {{"translate", "Main.java", "--from", "java"}, "[ERROR] --to is required.\n"},
        {{"translate", "Main.java", "--from", "java", "--to"}, "[ERROR] --to is required.\n"},
        {{"translate", "Missing.java", "--from", "java", "--to", "python"},
         "[ERROR] File not found: Missing.java\n"},
        {{"translate", "", "--from", "", "--to", ""}, "[ERROR] File not found: \n"},
        {{"translate", "src//", "--from", "java", "--to", "python"},
         "Cannot read: src\n[ERROR] Cannot read: src//\n"},
        {{"translate", "sub//Bad.java", "--from", "java", "--to", "python"},
         "Cannot read: " + TestSupport::separated("sub/Bad.java") +
             "\n[ERROR] Cannot read: sub//Bad.java\n"},
    };
    // Comparing listings also catches leftovers whose names the test does not know, such as a
    // temporary file.
    const Names before = box_.listing();
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.words));
        expectRun(box_.run(row.words), row.out);
    }
    EXPECT_EQ(box_.listing(), before);
    EXPECT_EQ(box_.starts(), "");
}

TEST_F(TranslateCommandTest, MissingInterpreterEndsTheCommand) {
    box_.write("Main.java", JAVA);
    // A node that exits with 1 counts as absent, so the JS row gets the same message as a language
    // with no interpreter.
    box_.script(box_.bin() / "node", TestSupport::exitsWith(1));
    struct Row {
        Words words;
        std::string language;
    };
    // The message repeats the typed word in lower case, not a standard name: JS becomes js, not
    // javascript. The java to java row gets no warning about equal languages, so the interpreter
    // check comes before that comparison.
    const Row rows[] = {
        {{"translate", "Main.java", "--from", "java", "--to", "python"}, "python"},
        {{"translate", "Main.java", "--from", "java", "--to", "JS"}, "js"},
        {{"translate", "Main.java", "--from", "java", "--to", "java"}, "java"},
        {{"translate", "Main.java", "--from", "java", "--to", "Kotlin"}, "kotlin"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.language);
        expectRun(box_.run(row.words), "[ERROR] Runtime for '" + row.language +
                                           "' not found in PATH.\n" + NO_RUNTIME_HINT);
    }
    EXPECT_EQ(box_.listing(), Names{"Main.java"});
    EXPECT_EQ(box_.read("Main.java"), JAVA);
    // Only the failing node was asked; "java" and "kotlin" name no interpreter.
    EXPECT_EQ(box_.starts(), "node\n");
}

TEST_F(TranslateCommandTest, MissingFileIsReportedBeforeAMissingInterpreter) {
    // No interpreter is installed here, so both complaints would apply and the order of the checks
    // decides which one is printed.
    expectRun(box_.run({"translate", "Main.java", "--from", "java", "--to", "python"}),
              "[ERROR] File not found: Main.java\n");
}

TEST_F(TranslateCommandTest, OutputPathIsTheInputCutBeforeItsLastDot) {
    withPython();
    withNode();
    struct Row {
        std::string input;
        std::string to;
        std::string output;
    };
    // The cut is made at the last dot of the whole path, not of the file name. For my.project/Main
    // that dot is in the directory name, so the output is my.py, beside the directory instead of
    // inside it. A path without a dot simply gets the ending added. Leading "./" and doubled
    // slashes are kept in the printed path.
    const Row rows[] = {
        {"Main.java", "python", "Main.py"},
        {"Main.java", "JS", "Main.js"},
        {"Main.java", "javascript", "Main.js"},
        {"Bare", "py", "Bare.py"},
        {"my.project/Main", "python", "my.py"},
        {"src/app/Page.java", "javascript", "src/app/Page.js"},
        {"archive.tar.java", "python", "archive.tar.py"},
        {"./Dot.java", "python", "./Dot.py"},
        {"src//Twice.java", "python", "src//Twice.py"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input + " to " + row.to);
        // The input is written afresh for each row, so the comparison below speaks for this run
        // alone.
        box_.write(row.input, JAVA);
        expectRun(box_.run({"translate", row.input, "--from", "java", "--to", row.to}),
                  "[OK]    Translated: " + row.output + "\n");
        EXPECT_TRUE(fs::is_regular_file(box_.work() / row.output));
        EXPECT_EQ(box_.read(row.input), JAVA);
    }
}

TEST_F(TranslateCommandTest, NamesOutsideAscii) {
    withPython();
    box_.write("Ünï/Grüße.java", JAVA);
    expectRun(box_.run({"translate", "Ünï/Grüße.java", "--from", "java", "--to", "python"}),
              "[OK]    Translated: Ünï/Grüße.py\n");
    // The translated text ends without a line break, though the Java source has one after its
    // closing brace.
    EXPECT_EQ(box_.read("Ünï/Grüße.py"), "class Main:\n    x = 5");
    // The missing name checks the error path separately: characters outside ASCII must also come
    // through in a message about a file that was not found.
    expectRun(box_.run({"translate", "日本/Ä.java", "--from", "java", "--to", "python"}),
              "[ERROR] File not found: 日本/Ä.java\n");
}

TEST_F(TranslateCommandTest, SameLanguageWritesTheInputExactly) {
    withPython();
    // The text is chosen to show any tidying: a byte order mark, CRLF line ends, trailing spaces
    // and an empty line at the end.
    const std::string text =
        "\xEF\xBB\xBF"
        "class A {\r\n  String s = \"\xC3\xA9\";  \r\n}\r\n\r\n";
    box_.write("Main.java", text);
    // PY and python are different words but count as equal, so aliases and letter case are settled
    // before the comparison. The .java ending plays no part in choosing the source language.
    expectSameLanguageRun(box_.run({"translate", "Main.java", "--from", "PY", "--to", "python"}),
                          "Main.py");
    EXPECT_EQ(box_.read("Main.py"), text);
}

TEST_F(TranslateCommandTest, EngineRefusalStillWritesTheOutput) {
    withPython();
    box_.write("Main.kt", JAVA);
    RunResult result = box_.run({"translate", "Main.kt", "--from", "Kotlin", "--to", "python"});
    // The engine's error does not stop the command. An [OK] line follows it, so that line alone
    // does not prove that a translation took place.
    expectRun(result,
              "[ERROR] Unsupported source language: kotlin (only java supported)\n"
              "[OK]    Translated: Main.py\n");
    // The untranslated source, cleaned.
    EXPECT_EQ(box_.read("Main.py"), "public class Main {\n    int x = 5;\n}");
}

// "İ" lower-cases to "i" and a combining dot, so a word holding it names no
// language even though the interpreters are there.
TEST_F(TranslateCommandTest, NonAsciiTargetWordNamesNoInterpreter) {
    withPython();
    withNode();
    box_.write("Main.java", JAVA);
    struct Row {
        std::string to;
        std::string language;
    };
    const Row rows[] = {
        {"JAVASCRİPT", "javascri\xCC\x87pt"},
        {"ΟΔΟΣ", "οδος"},  // a capital sigma that ends the word takes its final form
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.to);
        expectRun(
            box_.run({"translate", "Main.java", "--from", "java", "--to", row.to}),
            "[ERROR] Runtime for '" + row.language + "' not found in PATH.\n" + NO_RUNTIME_HINT);
    }
    EXPECT_EQ(box_.listing(), Names{"Main.java"});
    EXPECT_EQ(box_.starts(), "");
}

TEST_F(TranslateCommandTest, NonAsciiSourceWordIsNotTheTargetLanguage) {
    withNode();
    box_.write("Main.java", JAVA);
    expectRun(box_.run({"translate", "Main.java", "--from", "JAVASCRİPT", "--to", "javascript"}),
              "[ERROR] Unsupported source language: javascri\xCC\x87pt (only java supported)\n"
              "[OK]    Translated: Main.js\n");
    // The untranslated source, cleaned, not copied as read.
    EXPECT_EQ(box_.read("Main.js"), "public class Main {\n    int x = 5;\n}");
}

TEST_F(TranslateCommandTest, EmptyInputIsTranslated) {
    withPython();
    // An empty text must not be mistaken for a failed read, which would end the command with an
    // error and no output file.
    box_.write("Empty.java", "");
    expectRun(box_.run({"translate", "Empty.java", "--from", "java", "--to", "python"}),
              "[OK]    Translated: Empty.py\n");
    EXPECT_TRUE(fs::is_regular_file(box_.work() / "Empty.py"));
}

TEST_F(TranslateCommandTest, ExistingOutputIsReplacedKeepingItsPermissions) {
    withPython();
    const std::string text = "class A {}\r\n";
    box_.write("A.java", text);
    // The old contents are longer than the new text, so writing over them without cutting the file
    // would leave a visible tail.
    fs::path output = box_.write("A.py", "old contents that are longer than the new ones\n");
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(output, mode);
    const fs::perms before = fs::status(output).permissions();  // what the platform keeps of it
    // Equal languages copy the input byte for byte, so the result can be compared with the source
    // text, CRLF included.
    expectSameLanguageRun(box_.run({"translate", "A.java", "--from", "py", "--to", "py"}), "A.py");
    EXPECT_EQ(box_.read("A.py"), text);
    EXPECT_EQ(fs::status(output).permissions(), before);
    // Just the two known files remain, so replacing the output left no temporary file beside it.
    EXPECT_EQ(box_.listing(), (Names{"A.java", "A.py"}));
}

TEST_F(TranslateCommandTest, NeverOverwritesTheInput) {
    withPython();
    withNode();
    box_.write("tool.py", "print(1)\n");
    box_.write("app.js", "console.log(1)\n");
    box_.write("Main.java", JAVA);
    // Symbolic links need a privilege on Windows and are missing under Wine.
    std::error_code noLinks;
    // Main.py now leads to Main.java. The two names differ as text but mean one file, so comparing
    // path strings would miss the clash. The error code overload keeps the test going where links
    // cannot be made, and the row for the link is then left out.
    fs::create_symlink("Main.java", box_.work() / "Main.py", noLinks);
    struct Row {
        Words words;
        std::string output;
    };
    // The second row has equal languages and still gets the refusal without the warning, so this
    // check comes before the engine runs. It also shows that the message keeps the leading "./".
    std::vector<Row> rows = {
        {{"translate", "tool.py", "--from", "java", "--to", "python"}, "tool.py"},
        {{"translate", "./tool.py", "--from", "python", "--to", "py"}, "./tool.py"},
        {{"translate", "app.js", "--from", "java", "--to", "js"}, "app.js"},
    };
    if (!noLinks)
        rows.push_back({{"translate", "Main.java", "--from", "java", "--to", "python"}, "Main.py"});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.output);
        expectRun(box_.run(row.words),
                  "[ERROR] Output would overwrite the input file: " + row.output + "\n");
    }
    EXPECT_EQ(box_.read("tool.py"), "print(1)\n");
    EXPECT_EQ(box_.read("app.js"), "console.log(1)\n");
    EXPECT_EQ(box_.read("Main.java"), JAVA);
    // The link must still be a link. Had it been replaced by a regular file, Main.java would be
    // unchanged and the checks above would still pass.
    EXPECT_EQ(fs::is_symlink(box_.work() / "Main.py"), !noLinks);
    // The refusal comes after the interpreter check.
    EXPECT_EQ(box_.starts(),
              noLinks ? "python3\npython3\nnode\n" : "python3\npython3\nnode\npython3\n");
}

TEST_F(TranslateCommandTest, InterpreterCheckComesBeforeTheOverwriteRefusal) {
    box_.write("tool.py", "print(1)\n");
    expectRun(box_.run({"translate", "tool.py", "--from", "java", "--to", "python"}),
              "[ERROR] Runtime for 'python' not found in PATH.\n" + NO_RUNTIME_HINT);
}

TEST_F(TranslateCommandTest, UnwritableOutputIsReportedAndLeavesNoTrace) {
    withPython();
    box_.write("Main.java", JAVA);
    box_.write("sub/Main.java", JAVA);
    // Writing a file below Main.py turns Main.py into a directory that is not empty, so no file
    // can take its place.
    box_.write("Main.py/keep", "x");
    box_.write("sub/Main.py/keep", "x");
    const Names before = box_.listing();
    expectRun(box_.run({"translate", "Main.java", "--from", "java", "--to", "python"}),
              "Cannot write: Main.py\n");
    // The failure message shows the tidied path with a single separator, unlike the [OK] line,
    // which keeps doubled slashes as typed.
    expectRun(box_.run({"translate", "sub//Main.java", "--from", "java", "--to", "python"}),
              "Cannot write: " + TestSupport::separated("sub/Main.py") + "\n");
    // The new text must not be left under some other name after the failed replacement.
    EXPECT_EQ(box_.listing(), before);
}

}  // namespace

// The whole road with the real engine: the fixture class to both targets.
TEST_F(TranslateCommandTest, WritesTheTranslationOfAWholeClass) {
    withPython();
    withNode();
    // Binary mode keeps line ends as they are on each platform, so the later comparison is byte
    // for byte. A fixture that cannot be opened gives an empty string and no error of its own.
    auto fixture = [](const std::string& name) {
        std::ifstream in(std::string(TARNVEL_SOURCE_DIR) + "/tests/fixtures/" + name,
                         std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    box_.write("src/Inventory.java", fixture("Inventory.java"));
    expectRun(box_.run({"translate", "src/Inventory.java", "--from", "java", "--to", "py"}),
              "[OK]    Translated: src/Inventory.py\n");
    expectRun(box_.run({"translate", "src/Inventory.java", "--from", "java", "--to", "js"}),
              "[OK]    Translated: src/Inventory.js\n");
    // Both outputs are read after the second run, so this also shows that translating to js left
    // the py file alone.
    EXPECT_EQ(box_.read("src/Inventory.py"), fixture("Inventory.py"));
    EXPECT_EQ(box_.read("src/Inventory.js"), fixture("Inventory.js"));
}
