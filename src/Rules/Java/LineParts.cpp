/*
 * Cuts argument text and parameter names out of a Java line by plain scanning, without parsing
 * types or literals.
 */
#include "Rules/Java/LineParts.h"

#include "Utils/Text.h"

namespace Rules::LineParts {

std::string_view extractInner(std::string_view text, std::string_view marker) {
    std::size_t at = text.find(marker);
    // An empty marker is found at 0, and the start computed below would then wrap.
    if (at == std::string_view::npos || marker.empty())
        return {};
    std::size_t open = text.find('(', at + marker.size() - 1);
    if (open == std::string_view::npos)
        return {};
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')') {
            // Tested before the decrement, so only the outermost ")" ends the text: `f(a(b)c)`
            // with marker `f(` gives `a(b)c`.
            if (depth == 1)
                return text.substr(open + 1, i - open - 1);
            --depth;
        }
    }
    return {};
}

std::vector<std::string> parameterNames(std::string_view list) {
    static const Utils::Regex kBlanks(R"(\s+)");
    std::vector<std::string> names;
    if (Utils::Text::isBlank(list))
        return names;
    for (std::string_view piece : Utils::Text::split(list, ',')) {
        std::vector<std::string> words = kBlanks.split(Utils::Text::strip(piece));
        // A blank piece still adds an entry, so names keep their positions in the list.
        names.push_back(words.empty() ? std::string() : words.back());
    }
    return names;
}

}  // namespace Rules::LineParts
