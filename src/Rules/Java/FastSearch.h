#pragma once
// A search that gives exactly what METHOD_DEF_PATTERN gives from a line's
// start, in time linear in the line where the pattern's backtracking is
// quadratic (a long run of blanks or words before "("): the pattern's
// LinePattern::LinearSearch.

#include "Utils/Regex.h"

#include <optional>
#include <string_view>

namespace Rules::FastSearch {

// METHOD_DEF_PATTERN: 1 indentation, 2 return type, 3 name, 4 parameters.
std::optional<Utils::Match> methodDef(std::string_view line);

}  // namespace Rules::FastSearch
