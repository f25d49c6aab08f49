#include "Core/Cleaner.h"

#include "Utils/Text.h"

namespace Core::Cleaner {

using Utils::Text::isBlank;
using Utils::Text::stripTrailing;

// Both steps cut the text at "\n" as the classifier does and stream over
// the pieces, so that a large text is never held a second time as a list.
template <typename Visit>
void forEachLine(std::string_view text, Visit&& visit) {
    Utils::Text::forEachPiece(text, '\n', std::forward<Visit>(visit));
}

std::string trimTrailingSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    forEachLine(text, [&](std::string_view line) {
        out.append(stripTrailing(line));
        out.push_back('\n');
    });
    out.resize(stripTrailing(out).size());
    return out;
}

std::string clean(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool any = false;
    bool lastBlank = false;
    std::size_t beforeLastBlank = 0;  // where the last kept blank line began
    forEachLine(text, [&](std::string_view line) {
        bool blank = isBlank(line);
        if (blank && lastBlank)
            return;
        if (blank)
            beforeLastBlank = out.size();
        if (any)
            out.push_back('\n');
        out.append(line);
        any = true;
        lastBlank = blank;
    });
    // Runs of blank lines are single by now, so at most one ends the text.
    if (lastBlank)
        out.resize(beforeLastBlank);
    return out;
}

}  // namespace Core::Cleaner
