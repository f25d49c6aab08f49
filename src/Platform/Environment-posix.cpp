/*
 * Gives access to environment variables and program arguments on POSIX systems. A variable is
 * found by its exact name or, failing that, by a spelling that differs only in ASCII case.
 */
#include "Platform/Environment.h"

#include <cstddef>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace Platform::Environment {
namespace {

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> get(std::string_view name) {
    // The spelling that sorts first, so that the answer does not depend on
    // the order in which the environment lists the spellings.
    std::optional<std::string_view> looseKey;
    // Views into the environment's own strings are enough during the scan; the result is copied on
    // return.
    std::string_view looseValue;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        std::string_view assignment(*entry);
        std::size_t equals = assignment.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view key = assignment.substr(0, equals);
        std::string_view value = assignment.substr(equals + 1);
        // An exact match wins at once, even after a loose one. With only "Path" and "PATH" set,
        // asking for "path" gives the value of "PATH", as "A" sorts before "a".
        if (key == name)
            return std::string(value);
        if (sameIgnoringCase(key, name) && (!looseKey || key < *looseKey)) {
            looseKey = key;
            looseValue = value;
        }
    }
    if (!looseKey)
        return std::nullopt;
    return std::string(looseValue);
}

std::vector<std::string> arguments(int argc, char** argv) {
    // Skips the program's name; with argc 0 the range is empty.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

char pathListSeparator() {
    return ':';
}

}  // namespace Platform::Environment
