/*
 * Looks the lower-cased language word up in a small fixed table: "Python" gives "py", while
 * "Kotlin" is not listed and comes back with its capital.
 */
#include "Manager/LangMap.h"

#include "Utils/Text.h"

#include <utility>

namespace Manager::LangMap {
namespace {

constexpr std::pair<std::string_view, std::string_view> EXT[] = {
    {"java", "java"}, {"javascript", "js"}, {"js", "js"}, {"python", "py"}, {"py", "py"},
};

}  // namespace

std::string toExt(std::string_view language) {
    std::string word = Utils::Text::toLower(language);
    for (const auto& [name, ext] : EXT) {
        if (name == word)
            return std::string(ext);
    }
    return std::string(language);
}

}  // namespace Manager::LangMap
