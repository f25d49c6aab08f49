#pragma once
// What every match of a pattern must contain, read off the pattern text, so
// that a subject without it need not be searched at all.

#include <string>
#include <string_view>

namespace Utils {

// The longest run of literal text in the pattern's top-level sequence
// (groups, classes and quantified items count as unknown). "" when there is
// none, or when the pattern could change how literals match (inline flags,
// a top-level alternation). Written for the dialect of Regex.h.
std::string requiredText(std::string_view pattern);

}  // namespace Utils
