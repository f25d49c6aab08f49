/*
 * Checks how Java import lines are gathered in a Core::Imports object and rendered as header texts
 * for JavaScript and Python. Lines go in through add in source order, and resolveForJs and
 * resolveForPy then give one list per language, in order of first appearance and without repeated
 * texts. Names without a table entry come out as commented imports. hasMath answers from the same
 * collected lines.
 */
#include "Core/Imports.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Adds the lines in the order given, which decides the order of the rendered texts. An
// initializer_list cannot be built from a vector, so the table-driven tests repeat this loop over
// their rows.
Core::Imports collect(std::initializer_list<const char*> lines) {
    Core::Imports imports;
    for (const char* line : lines)
        imports.add(line);
    return imports;
}

TEST(ImportsTest, RendersHeadersForBothTargets) {
    // The expected lists are compared whole, so a text that is missing, extra or out of place
    // fails the row.
    struct Row {
        const char* name;
        std::vector<const char*> lines;
        Lines js;
        Lines py;
    };
    // Repeats are dropped by comparing complete rendered texts, not the names or the single lines
    // inside a text. File gives "import os", Path gives "import pathlib" and Files gives both
    // lines as one text, so all three stay in the Python list although the lines repeat.
    const Row rows[] = {
        {"nothing imported", {}, {}, {}},
        {"the same line twice",
         {"import java.util.List;", "import java.util.List;"},
         {"// List -> Array (built-in)"},
         {"# list (built-in)"}},
        {"wildcard keeps its star",
         {"    import java.util.*;"},
         {"// import java.util.*"},
         {"# import java.util.*"}},
        {"two names, one Python text",
         {"import java.util.List;", "import java.util.ArrayList;"},
         {"// List -> Array (built-in)", "// ArrayList -> Array (built-in)"},
         {"# list (built-in)"}},
        {"texts are compared whole",
         {"import java.io.File;", "import java.nio.file.Files;"},
         {"import fs from 'fs';"},
         {"import os", "import os\nimport pathlib"}},
        {"a two-line text is one text",
         {"import java.io.File;", "import java.nio.file.Path;", "import java.nio.file.Files;"},
         {"import fs from 'fs';", "import path from 'path';"},
         {"import os", "import pathlib", "import os\nimport pathlib"}},
        {"text after the semicolon stays",
         {"import java.util.List; // lists"},
         {"// import java.util.List; // lists"},
         {"# import java.util.List; // lists"}},
        {"a final CR is cut with the semicolon",
         {"import java.util.Map;\r"},
         {"// Map (built-in)"},
         {"# dict (built-in)"}},
        {"unknown names keep their order",
         {"import java.util.Scanner;", "import java.util.Set;", "import java.lang.Math;",
          "import java.util.Scanner;"},
         {"// import java.util.Scanner", "// Set (built-in)", "// import java.lang.Math"},
         {"# import java.util.Scanner", "# set (built-in)", "# import java.lang.Math"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new object for each row is needed because add accumulates; a shared one would carry
        // the imports of earlier rows into the next result.
        Core::Imports imports;
        for (const char* line : row.lines)
            imports.add(line);
        EXPECT_EQ(imports.resolveForJs(), row.js);
        EXPECT_EQ(imports.resolveForPy(), row.py);
        EXPECT_EQ(imports.resolveForPy(), row.py);  // rendering changes nothing
    }
}

TEST(ImportsTest, TablesCoverEveryKnownName) {
    // The expected lists below follow the order of these 21 lines, so a name inserted here needs
    // its text at the matching place, unless an earlier name already gave the same text.
    Core::Imports imports = collect({
        "import java.io.BufferedReader;",
        "import java.io.File;",
        "import java.io.FileReader;",
        "import java.io.IOException;",
        "import java.math.BigDecimal;",
        "import java.math.BigInteger;",
        "import java.nio.file.Files;",
        "import java.nio.file.Path;",
        "import java.nio.file.Paths;",
        "import java.time.LocalDate;",
        "import java.time.LocalDateTime;",
        "import java.util.ArrayList;",
        "import java.util.Arrays;",
        "import java.util.Collections;",
        "import java.util.HashMap;",
        "import java.util.HashSet;",
        "import java.util.List;",
        "import java.util.Map;",
        "import java.util.Optional;",
        "import java.util.Set;",
        "import java.util.stream.Collectors;",
    });
    // The 21 names give 17 texts: BufferedReader, File, FileReader and Files share the fs import,
    // and Paths adds nothing new after Path.
    const Lines js = {
        "import fs from 'fs';",
        "// IOException -> Error",
        "// BigDecimal -> number",
        "// BigInteger -> BigInt",
        "import path from 'path';",
        "// LocalDate -> Date",
        "// LocalDateTime -> Date",
        "// ArrayList -> Array (built-in)",
        "// Arrays -> Array methods (built-in)",
        "// Collections -> Array methods (built-in)",
        "// HashMap -> Map (built-in)",
        "// HashSet -> Set (built-in)",
        "// List -> Array (built-in)",
        "// Map (built-in)",
        "// Optional -> null check",
        "// Set (built-in)",
        "// Collectors -> Array methods",
    };
    // Python merges other names and ends with 16 texts. HashMap and Map both give the dict line,
    // which stands at the position of HashMap because that name was added first.
    const Lines py = {
        "# open() built-in",
        "import os",
        "# IOError (built-in)",
        "from decimal import Decimal",
        "# int is arbitrary precision in Python",
        "import os\nimport pathlib",
        "import pathlib",
        "from datetime import date",
        "from datetime import datetime",
        "# list (built-in)",
        "# use sorted(), list methods",
        "# use sorted(), reversed()",
        "# dict (built-in)",
        "# set (built-in)",
        "# use None check",
        "# use list comprehension",
    };
    EXPECT_EQ(imports.resolveForJs(), js);
    EXPECT_EQ(imports.resolveForPy(), py);
}

TEST(ImportsTest, NamesAreMatchedWhole) {
    // One name differs from List only in case and the other merely begins with it; both must miss
    // the table and fall back to the commented import.
    Core::Imports imports = collect({"import java.util.list;", "import java.util.ListX;"});
    EXPECT_EQ(imports.resolveForJs(),
              (Lines{"// import java.util.list", "// import java.util.ListX"}));
}

TEST(ImportsTest, HasMathLooksForMathInAnyName) {
    struct Row {
        std::vector<const char*> lines;
        bool math;
    };
    // The match is by substring, in the package or the class name: "java.math" and "Mathx" both
    // count. Letter case still matters, since "MATH" does not.
    const Row rows[] = {
        {{}, false},
        {{"import java.util.List;"}, false},
        {{"import java.math.BigDecimal;"}, true},
        {{"import java.util.List;", "import java.math.BigInteger;"}, true},
        {{"import java.lang.Math;"}, true},
        {{"import com.example.Mathx;"}, true},
        {{"import com.example.MATH;"}, false},
    };
    for (const Row& row : rows) {
        // Calling back() on an empty vector is undefined behaviour, so the row without imports
        // gets a fixed label.
        SCOPED_TRACE(row.lines.empty() ? "none" : row.lines.back());
        Core::Imports imports;
        for (const char* line : row.lines)
            imports.add(line);
        EXPECT_EQ(imports.hasMath(), row.math);
    }
}

}  // namespace
