/*
 * Collects the names from a source's import lines and turns them into header lines for JavaScript
 * or Python. Adding a line cuts it down to its name and stores it twice, in names_ for the order
 * and in known_ for a quick duplicate check, so the two must change together. Resolving hands
 * names_ and one of two fixed tables to a shared helper and leaves the object unchanged. A table
 * text may be a comment in the target language instead of an import.
 */
#include "Core/Imports.h"

#include "Utils/Regex.h"
#include "Utils/Text.h"

#include <algorithm>
#include <array>

namespace Core {
namespace {

struct ImportEntry {
    std::string_view javaName;
    std::string_view text;
};
using ImportTable = std::array<ImportEntry, 21>;

// Both tables are sorted by name for binary search.
constexpr ImportTable JS_IMPORTS{{
    {"java.io.BufferedReader", "import fs from 'fs';"},
    {"java.io.File", "import fs from 'fs';"},
    {"java.io.FileReader", "import fs from 'fs';"},
    {"java.io.IOException", "// IOException -> Error"},
    {"java.math.BigDecimal", "// BigDecimal -> number"},
    {"java.math.BigInteger", "// BigInteger -> BigInt"},
    {"java.nio.file.Files", "import fs from 'fs';"},
    {"java.nio.file.Path", "import path from 'path';"},
    {"java.nio.file.Paths", "import path from 'path';"},
    {"java.time.LocalDate", "// LocalDate -> Date"},
    {"java.time.LocalDateTime", "// LocalDateTime -> Date"},
    {"java.util.ArrayList", "// ArrayList -> Array (built-in)"},
    {"java.util.Arrays", "// Arrays -> Array methods (built-in)"},
    {"java.util.Collections", "// Collections -> Array methods (built-in)"},
    {"java.util.HashMap", "// HashMap -> Map (built-in)"},
    {"java.util.HashSet", "// HashSet -> Set (built-in)"},
    {"java.util.List", "// List -> Array (built-in)"},
    {"java.util.Map", "// Map (built-in)"},
    {"java.util.Optional", "// Optional -> null check"},
    {"java.util.Set", "// Set (built-in)"},
    {"java.util.stream.Collectors", "// Collectors -> Array methods"},
}};

constexpr ImportTable PY_IMPORTS{{
    {"java.io.BufferedReader", "# open() built-in"},
    {"java.io.File", "import os"},
    {"java.io.FileReader", "# open() built-in"},
    {"java.io.IOException", "# IOError (built-in)"},
    {"java.math.BigDecimal", "from decimal import Decimal"},
    {"java.math.BigInteger", "# int is arbitrary precision in Python"},
    {"java.nio.file.Files", "import os\nimport pathlib"},
    {"java.nio.file.Path", "import pathlib"},
    {"java.nio.file.Paths", "import pathlib"},
    {"java.time.LocalDate", "from datetime import date"},
    {"java.time.LocalDateTime", "from datetime import datetime"},
    {"java.util.ArrayList", "# list (built-in)"},
    {"java.util.Arrays", "# use sorted(), list methods"},
    {"java.util.Collections", "# use sorted(), reversed()"},
    {"java.util.HashMap", "# dict (built-in)"},
    {"java.util.HashSet", "# set (built-in)"},
    {"java.util.List", "# list (built-in)"},
    {"java.util.Map", "# dict (built-in)"},
    {"java.util.Optional", "# use None check"},
    {"java.util.Set", "# set (built-in)"},
    {"java.util.stream.Collectors", "# use list comprehension"},
}};

constexpr bool byName(const ImportEntry& a, const ImportEntry& b) {
    return a.javaName < b.javaName;
}
// An entry put in the wrong place stops the build here instead of making lookups miss. The same
// goes for a table with fewer than 21 entries: the array fills up with empty names, which sort
// before "java..." and so break the order at the end.
static_assert(std::is_sorted(JS_IMPORTS.begin(), JS_IMPORTS.end(), byName));
static_assert(std::is_sorted(PY_IMPORTS.begin(), PY_IMPORTS.end(), byName));

const ImportEntry* lookUp(const ImportTable& table, std::string_view name) {
    // The search compares whole entries, so the name is wrapped in one; byName ignores its empty
    // text.
    auto at = std::lower_bound(table.begin(), table.end(), ImportEntry{name, {}}, byName);
    // lower_bound gives the first entry not less than the name, which need not be equal:
    // "java.util.Date" lands on "java.util.HashMap" and must give null.
    return at != table.end() && at->javaName == name ? &*at : nullptr;
}

std::vector<std::string> resolve(const std::vector<std::string>& names, const ImportTable& table,
                                 std::string_view unknownPrefix) {
    std::vector<std::string> header;
    std::vector<std::string_view> emitted;  // few: the table has 21 texts
    for (const std::string& name : names) {
        const ImportEntry* entry = lookUp(table, name);
        if (entry == nullptr) {
            // No repeat check is needed here, since add() lets each name in once.
            header.push_back(std::string(unknownPrefix) + name);
        } else if (std::find(emitted.begin(), emitted.end(), entry->text) == emitted.end()) {
            // Path and Paths share one text, so a source importing both gets a single line.
            emitted.push_back(entry->text);
            header.emplace_back(entry->text);
        }
    }
    return header;
}

}  // namespace

void Imports::add(std::string_view lineText) {
    static const Utils::Regex keyword(R"(^\s*import\s+)");
    static const Utils::Regex finalSemicolon(R"(;\s*$)");
    // The keyword goes first, then the semicolon: "import static java.lang.Math.max;" becomes
    // "static java.lang.Math.max", which no table holds.
    std::string cut = finalSemicolon.replaceAll(keyword.replaceAll(lineText, ""), "");
    std::string_view name = Utils::Text::strip(cut);
    if (known_.find(name) != known_.end())
        return;
    // Both containers build strings of their own, because cut ends with this call.
    known_.emplace(name);
    names_.emplace_back(name);
}

bool Imports::hasMath() const {
    // This is a plain substring test, so "java.math.BigDecimal" counts as well as
    // "java.lang.Math".
    return std::any_of(names_.begin(), names_.end(), [](const std::string& name) {
        return name.find("Math") != std::string::npos || name.find("math") != std::string::npos;
    });
}

std::vector<std::string> Imports::resolveForJs() const {
    return resolve(names_, JS_IMPORTS, "// import ");
}

std::vector<std::string> Imports::resolveForPy() const {
    return resolve(names_, PY_IMPORTS, "# import ");
}

}  // namespace Core
