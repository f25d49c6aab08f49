#pragma once
// Taking the parts out of a Java line, the same way for both rule sets.

#include "Utils/Regex.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Rules::LineParts {

// The text between the "(" that follows the first `marker` (searched from
// the marker's last character on) and its matching ")", counting every
// parenthesis alike, also inside literals. "" when the marker or the "(" is
// missing or the parenthesis does not close in `text`.
std::string_view extractInner(std::string_view text, std::string_view marker);

// The match of the first pattern (a Utils::Regex or a LinePattern), in
// list order, whose search finds one in `text`; none when no pattern matches.
template <typename Pattern>
std::optional<Utils::Match> firstMatch(std::string_view text,
                                       std::initializer_list<const Pattern*> patterns) {
    for (const Pattern* pattern : patterns) {
        if (auto match = pattern->search(text))
            return match;
    }
    return std::nullopt;
}

// The name of each parameter of a Java parameter (or record component)
// list: the list split at every ",", each piece stripped and cut at runs of
// whitespace, its last word kept (types, modifiers and annotations go). A
// piece that is blank gives the empty name. A blank list gives no names.
std::vector<std::string> parameterNames(std::string_view list);

}  // namespace Rules::LineParts
