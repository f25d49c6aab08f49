#pragma once
// A Java-syntax pattern as the classifier and the rule sets use it on one
// line: the pattern itself, and for the few whose backtracking grows with
// the square of some long lines, a search that gives exactly what the
// pattern gives from the line's start in linear time: the same match or
// none, the same start and end, the same groups, absent or empty alike.

#include "Utils/Regex.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Rules {

class LinePattern {
  public:
    // A hand-written equivalent; it is only given valid UTF-8.
    using LinearSearch = std::optional<Utils::Match> (*)(std::string_view line);

    // The fast form as a pattern of its own, usually the same pattern with
    // atomic groups that commit to the one split that can succeed.
    struct OnePath {
        std::string_view pattern;
    };

    explicit LinePattern(std::string_view pattern);
    LinePattern(std::string_view pattern, LinearSearch linear);
    LinePattern(std::string_view pattern, OnePath onePath);
    LinePattern(const LinePattern&) = delete;
    LinePattern& operator=(const LinePattern&) = delete;

    // The pattern alone, whatever fast form it has (for tests: the rule sets
    // and the classifier search through the line pattern).
    const Utils::Regex& regex() const { return regex_; }

    // The pattern's first match in `line` (searched from its start), by
    // the fast form when there is one.
    std::optional<Utils::Match> search(std::string_view line) const;
    bool found(std::string_view line) const { return search(line).has_value(); }
    // A match of the whole line, by the pattern alone.
    bool matchesWhole(std::string_view line) const { return regex_.matchesWhole(line); }

  private:
    Utils::Regex regex_;
    LinearSearch linear_ = nullptr;
    std::unique_ptr<Utils::Regex> onePath_;
};

}  // namespace Rules
