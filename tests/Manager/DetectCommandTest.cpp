// The detect command, run as the program.

#include "Support/Sandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TestSupport::RunResult;
using TestSupport::Sandbox;

// Failures are reported in the same way as results: for each outcome tested here, an [ERROR] line
// included, the text is on standard output, standard error stays empty and the exit status is 0.
void expectRun(const RunResult& result, const std::string& out) {
    EXPECT_EQ(result.out, TestSupport::console(out));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

TEST(DetectCommandTest, NoFileWord) {
    Sandbox box;
    expectRun(box.run({"detect"}), "[ERROR] No file specified.\n");
    // The word right after the command is an option here, so a.py behind it does not count as the
    // file.
    expectRun(box.run({"detect", "--quiet", "a.py"}), "[ERROR] No file specified.\n");
}

TEST(DetectCommandTest, NameEndingDecidesWithoutOpeningTheFile) {
    Sandbox box;
    box.write("real.py/inside", "");  // a directory: never read
    struct Row {
        const char* name;
        const char* language;
    };
    // Letter case is ignored and just the last part of the path counts, so my.java/x.PY is python.
    // Names that do not exist in the sandbox still get an answer.
    const Row rows[] = {
        {"Main.JAVA", "java"}, {"app.mjs", "javascript"}, {"lib.Js", "javascript"},
        {"tool.py", "python"}, {"real.py", "python"},     {"my.java/x.PY", "python"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        expectRun(box.run({"detect", row.name}),
                  "[INFO]  Detected: " + std::string(row.language) + "\n");
    }
}

TEST(DetectCommandTest, FirstLineThenScore) {
    Sandbox box;
    struct Row {
        const char* name;
        std::string text;
        const char* language;
    };
    // A row pairs a first line with a body that points elsewhere, so the result shows which one
    // decided. "import os" alone scores as java: "serve" is javascript by its first line, while
    // "spaced" and "marked" fall back to java because two spaces or a byte order mark spoil the
    // match. In "crlf" the carriage return after the semicolon costs "int x = 5;" the score it has
    // in "decl".
    const Row rows[] = {
        {"run", "#!/usr/bin/env python3\nlet x = 1;\n", "python"},
        {"serve", "#!/usr/bin/env node\nimport os\n", "javascript"},
        {"shell", "#!/bin/sh\nint x = 5;\n", "java"},
        {"spaced", "#!/usr/bin/env  node\nimport os\n", "java"},
        {"indented", " #!/usr/bin/env python\nlet x = 1\n", "javascript"},
        {"marked", "\xEF\xBB\xBF#!/usr/bin/env node\nimport os\n", "java"},
        {"a.json", "{\"print(\": None}", "python"},
        {"import", "import os", "java"},
        {"arrow", "f => None", "javascript"},
        {"print", "System.out.print(x);", "python"},
        {"plain", "x = 1", "unknown"},
        {"decl", "int x = 5;", "java"},
        {"crlf", "int x = 5;\r\n", "unknown"},
        {"empty", "", "unknown"},
        {"blank", "\n  \n\t\n", "unknown"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        box.write(row.name, row.text);
        expectRun(box.run({"detect", row.name}),
                  "[INFO]  Detected: " + std::string(row.language) + "\n");
    }
}

TEST(DetectCommandTest, UnreadableFile) {
    Sandbox box;
    box.write("src.d/inside", "");
    box.write("bad", "int x = 5;\xFF\n");
    struct Row {
        const char* typed;
        const char* shown;
    };
    // The name is shown in tidied form, so src.d// appears as src.d. The byte 0xFF in "bad" is not
    // valid UTF-8, which counts as a failed read. The command still goes on to print a language
    // line.
    const Row rows[] = {
        {"x.json", "x.json"},
        {"src.d//", "src.d"},
        {"bad", "bad"},
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        expectRun(box.run({"detect", row.typed}),
                  "Cannot read: " + std::string(row.shown) + "\n[INFO]  Detected: unknown\n");
    }
}

}  // namespace
