#pragma once
// The checks of a read pattern that look at more than one token: where an
// anchor stands, what a repeated group holds, what a lookaround holds. Java
// and the engine agree on each construct alone, but answer differently for
// some of their combinations; those combinations are refused when the
// pattern is built, with a RegexError that names them.

#include "Utils/RegexSyntax.h"

#include <string_view>
#include <vector>

namespace Utils {

// Throws the RegexError of a refused construct: the pattern, the construct
// as written, and why it is refused.
[[noreturn]] void refuseConstruct(std::string_view pattern, std::string_view construct,
                                  std::string_view why);

// Refuses, as refuseConstruct does: \G anywhere but first, or first before
// a top-level alternative; a capture inside a lookaround; a possessive
// quantifier on a group; a counted repeat other than ?, * and + of a group
// that can match empty; a capture in a group that can match empty and may
// match more than once; a capture nested inside a group under any
// quantifier but ? and {0,1}; and a group repeated inside a lookbehind by
// anything but ? and {0,1}, which Java rejects where its length may vary.
// `tokens` is what readPattern read from `pattern`, with groups balanced.
void checkShape(std::string_view pattern, const std::vector<RegexToken>& tokens);

}  // namespace Utils
