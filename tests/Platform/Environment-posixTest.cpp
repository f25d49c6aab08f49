#include "Platform/Environment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Platform::Environment::get;
using Assignments = std::vector<std::string>;

// `get(name)` in an environment of exactly `assignments`, in that order.
std::optional<std::string> getFrom(Assignments assignments, const char* name) {
    std::vector<char*> entries;
    for (std::string& assignment : assignments)
        entries.push_back(assignment.data());
    entries.push_back(nullptr);
    char** own = environ;
    environ = entries.data();
    std::optional<std::string> value = get(name);
    environ = own;
    return value;
}

TEST(EnvironmentTest, SpellingsOfAName) {
    struct Row {
        const char* name;
        Assignments assignments;
        std::optional<std::string> value;
    };
    const Row rows[] = {
        {"exact", {"PATH=/a"}, "/a"},
        {"other case", {"path=/a"}, "/a"},
        {"empty value", {"Path="}, ""},
        {"exact first", {"path=/a", "PATH=/b", "Path=/c"}, "/b"},
        {"exact last", {"Path=/c", "path=/a", "PATH=/b"}, "/b"},
        {"first by bytes", {"pATH=/a", "PaTh=/b"}, "/b"},
        {"first by bytes, swapped", {"PaTh=/b", "pATH=/a"}, "/b"},
        {"first by bytes of three", {"path=/a", "pAtH=/c", "Path=/b"}, "/b"},
        {"one spelling twice", {"pATH=/a", "pATH=/b"}, "/a"},
        {"no equals sign", {"PATH", "path=/a"}, "/a"},
        {"other names only", {"PATHS=/a", "PAT=/b", "_PATH=/c"}, std::nullopt},
        {"empty", {}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(getFrom(row.assignments, "PATH"), row.value);
    }
}

}  // namespace
