/*
 * Translates Java exception names into those of the target language through one fixed table per
 * target. Both public functions share a single lookup and differ only in the table they pass. A
 * name without an entry comes back stripped but otherwise unchanged, so a program's own exception
 * classes keep their names.
 */
#include "Core/ExceptionMap.h"

#include "Utils/Text.h"

#include <array>
#include <utility>

namespace Core::ExceptionMap {
namespace {

using Table = std::array<std::pair<std::string_view, std::string_view>, 16>;

// Several Java types share one JavaScript name, so the mapping cannot be reversed.
constexpr Table JS_EXCEPTIONS{{
    {"ArithmeticException", "RangeError"},
    {"ArrayIndexOutOfBoundsException", "RangeError"},
    {"ClassCastException", "TypeError"},
    {"Exception", "Error"},
    {"FileNotFoundException", "Error"},
    {"IOException", "Error"},
    {"IllegalArgumentException", "TypeError"},
    {"IllegalStateException", "Error"},
    {"IndexOutOfBoundsException", "RangeError"},
    {"InterruptedException", "Error"},
    {"NullPointerException", "TypeError"},
    {"NumberFormatException", "SyntaxError"},
    {"OutOfMemoryError", "Error"},
    {"RuntimeException", "Error"},
    {"StackOverflowError", "RangeError"},
    {"UnsupportedOperationException", "Error"},
}};

// Has the same Java names as the JavaScript table; a name added to only one of them would be
// translated for one target and passed through for the other.
constexpr Table PY_EXCEPTIONS{{
    {"ArithmeticException", "ArithmeticError"},
    {"ArrayIndexOutOfBoundsException", "IndexError"},
    {"ClassCastException", "TypeError"},
    {"Exception", "Exception"},
    {"FileNotFoundException", "FileNotFoundError"},
    {"IOException", "IOError"},
    {"IllegalArgumentException", "ValueError"},
    {"IllegalStateException", "RuntimeError"},
    {"IndexOutOfBoundsException", "IndexError"},
    {"InterruptedException", "InterruptedError"},
    {"NullPointerException", "AttributeError"},
    {"NumberFormatException", "ValueError"},
    {"OutOfMemoryError", "MemoryError"},
    {"RuntimeException", "RuntimeError"},
    {"StackOverflowError", "RecursionError"},
    {"UnsupportedOperationException", "NotImplementedError"},
}};

// Compares whole names, case-sensitively, so the entry "Exception" does not catch names that
// merely end in it, and a qualified "java.io.IOException" is returned as it is. " IOException " is
// stripped first and then gives "Error" or "IOError".
std::string lookUp(const Table& table, std::string_view name) {
    const std::string_view key = Utils::Text::strip(name);
    for (const auto& [java, target] : table) {
        if (java == key)
            return std::string(target);
    }
    return std::string(key);
}

}  // namespace

std::string toJs(std::string_view name) {
    return lookUp(JS_EXCEPTIONS, name);
}

std::string toPy(std::string_view name) {
    return lookUp(PY_EXCEPTIONS, name);
}

}  // namespace Core::ExceptionMap
