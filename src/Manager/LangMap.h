#pragma once
// File extensions of the language words.

#include <string>
#include <string_view>

namespace Manager::LangMap {

// The extension of `language` ("java", "js" or "py"), matched after
// lower-casing; a word it does not know comes back unchanged, not
// lower-cased.
std::string toExt(std::string_view language);

}  // namespace Manager::LangMap
