#pragma once
// The process environment, as the interpreter search reads it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Environment {

// The value of the variable called `name`, its name matched without regard
// to ASCII letter case (so "Path" serves for "PATH"). When several spellings
// are set, the exact one wins; otherwise the one that sorts first by bytes
// ("PaTh" before "pATH"), wherever the environment lists it; of one spelling
// set twice, the first. Absent when no spelling is set; a variable set to ""
// is present.
std::optional<std::string> get(std::string_view name);

// The words of this process's command line after the program's own name,
// as UTF-8 (`argc` and `argv` are main's; a side whose system keeps the
// command line in another encoding reads it from there instead).
std::vector<std::string> arguments(int argc, char** argv);

// The character that separates the directories of the search path list.
char pathListSeparator();

}  // namespace Platform::Environment
