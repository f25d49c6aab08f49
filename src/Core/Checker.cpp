/*
 * Lower-cases the word before comparing it, so "JS" and "Py" are expanded as well.
 */
#include "Core/Checker.h"

#include "Utils/Text.h"

namespace Core::Checker {

std::string normalize(std::string_view word) {
    std::string lower = Utils::Text::toLower(word);
    if (lower == "js")
        return "javascript";
    if (lower == "py")
        return "python";
    return lower;
}

}  // namespace Core::Checker
