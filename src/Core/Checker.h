#pragma once
// Normalising a language word: the short forms "js" and "py" name the same
// languages as "javascript" and "python".

#include <string>
#include <string_view>

namespace Core::Checker {

// The word lower-cased (locale-independent), with "js" -> "javascript" and
// "py" -> "python"; every other word is returned lower-cased only.
std::string normalize(std::string_view word);

}  // namespace Core::Checker
