#include "Core/Cleaner.h"

#include "Utils/Text.h"

namespace Core::Cleaner {

using Utils::Text::isBlank;
using Utils::Text::split;
using Utils::Text::stripTrailing;

std::string trimTrailingSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::string_view line : split(text, '\n')) {
        out.append(stripTrailing(line));
        out.push_back('\n');
    }
    out.resize(stripTrailing(out).size());
    return out;
}

std::string clean(std::string_view text) {
    std::vector<std::string_view> kept;
    bool lastBlank = false;
    for (std::string_view line : split(text, '\n')) {
        bool blank = isBlank(line);
        if (blank && lastBlank)
            continue;
        kept.push_back(line);
        lastBlank = blank;
    }
    while (!kept.empty() && isBlank(kept.back()))
        kept.pop_back();
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0)
            out.push_back('\n');
        out.append(kept[i]);
    }
    return out;
}

}  // namespace Core::Cleaner
