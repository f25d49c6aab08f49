#pragma once
// Searches that give exactly what three of the Java-syntax patterns give,
// in time linear in the line where the patterns' backtracking is quadratic
// (a long run of blanks or words before "(", a long start expression before
// a ";" that the rest of the header then refuses). Each one is the
// `Utils::Regex::Search` equivalent of the pattern named beside it: same
// match or none, same start and end, same groups, absent or empty alike.

#include "Utils/Regex.h"

#include <optional>
#include <string_view>

namespace Rules::FastSearch {

// METHOD_DEF_PATTERN: 1 indentation, 2 return type, 3 name, 4 parameters.
std::optional<Utils::Match> methodDef(std::string_view line);

// FOR_I_DOWN_PATTERN: 1 indentation, 2 variable, 3 start, 4 bound.
std::optional<Utils::Match> forIDown(std::string_view line);

// FOR_I_PATTERN: 1 indentation, 2 variable, 3 start number, 4 bound.
std::optional<Utils::Match> forI(std::string_view line);

}  // namespace Rules::FastSearch
