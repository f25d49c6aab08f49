#pragma once
// What every match of a pattern must contain, read off the pattern's tokens,
// so that a subject without it need not be searched at all.

#include "Utils/RegexSyntax.h"

#include <string>
#include <string_view>
#include <vector>

namespace Utils {

// The longest run of literal characters in the pattern's top-level sequence;
// groups, classes, escapes for sets and anchors end a run. A literal under
// a quantifier ends the run too, and belongs to it only for "+" and "{1,}",
// lazy or possessive as well (it occurs at least once); "" when there is no
// run, or when the pattern has a top-level alternative.
std::string requiredText(const std::vector<RegexToken>& tokens);

// The same for a pattern text of the dialect of Regex.h; "" for a pattern
// that the dialect's reader refuses.
std::string requiredText(std::string_view pattern);

}  // namespace Utils
