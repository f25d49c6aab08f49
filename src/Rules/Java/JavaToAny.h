#pragma once
// Choosing the rule set for a target language.

#include <string>
#include <string_view>

namespace Rules::JavaToAny {

// The Java source translated by the rule set of `target` (a normalised
// language word). Any other target is reported as an error and the source
// comes back unchanged.
std::string convert(std::string_view source, std::string_view target);

}  // namespace Rules::JavaToAny
