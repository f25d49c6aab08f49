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

// The match of the first pattern, in list order, whose search finds one in
// `text`; none when no pattern matches.
std::optional<Utils::Match> firstMatch(std::string_view text,
                                       std::initializer_list<const Utils::Regex*> patterns);

// The name of each parameter of a Java parameter (or record component)
// list: the list split at every ",", each piece stripped and cut at runs of
// whitespace, its last word kept (types, modifiers and annotations go). A
// piece that is blank gives the empty name. A blank list gives no names.
std::vector<std::string> parameterNames(std::string_view list);

// A run's produced texts, joined with "\n" as they come (a text may hold
// several lines), with the import header put in front at the end.
class Output {
  public:
    // `expectedSize` is what the joined texts will likely need (about the
    // source's size), reserved at once instead of grown by doubling.
    explicit Output(std::size_t expectedSize) { body_.reserve(expectedSize); }

    void add(std::string_view text);

    // The header lines, one empty line, then the texts, joined with "\n";
    // the texts alone when the header is empty. No final line break.
    std::string finish(const std::vector<std::string>& header) &&;

  private:
    std::string body_;
    std::size_t count_ = 0;
};

}  // namespace Rules::LineParts
