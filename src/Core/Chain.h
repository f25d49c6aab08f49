#pragma once
// Rewriting chains as data: an ordered table of steps, each applied to the
// whole output of the one before. A step is a pattern with a replacement
// template, a pattern with a callback (whose text is inserted literally), or
// a plain step on the whole text. Every pattern step replaces all matches,
// left to right and without overlap; what it inserts is searched again only
// by later steps.

#include "Utils/Regex.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Core {

class Step {
  public:
    using Plain = std::function<std::string(std::string_view)>;

    // Every match of `pattern` replaced by `tmpl` ("$n" is group n).
    static Step replace(const Utils::Regex& pattern, std::string_view tmpl);
    // Every match of `pattern` replaced by what `rewrite` returns for it.
    static Step callback(const Utils::Regex& pattern, Utils::Regex::Rewrite rewrite);
    // `plain` applied to the whole text.
    static Step whole(Plain plain);
    // Every occurrence of `from` (not empty) replaced by `to`, inside words
    // and literals too.
    static Step literal(std::string_view from, std::string_view to);

    // The step applied to `text` itself; a pattern step without a match
    // leaves it untouched.
    void applyInPlace(std::string& text) const;

  private:
    const Utils::Regex* pattern_ = nullptr;
    std::string tmpl_;
    Utils::Regex::Rewrite rewrite_;
    Plain plain_;
};

// The steps of `chain` applied in order to `text`.
std::string runChain(std::span<const Step> chain, std::string_view text);

// One target's side of a twin rule: a template ("$n" is group n), a
// callback whose text is inserted literally, or NONE (the rule is not part
// of that target's chain).
struct Replacement {
    std::string_view tmpl;
    std::string (*rewrite)(const Utils::Match&) = nullptr;
    bool none = false;
};
constexpr Replacement computedBy(std::string (*rewrite)(const Utils::Match&)) {
    return {{}, rewrite};
}
constexpr Replacement NONE{{}, nullptr, true};

// A rule that both targets share: one pattern, compiled once, and each
// target's replacement. `name` is the rule's constant, for the reader.
struct TwinRule {
    TwinRule(std::string_view name, std::string_view pattern, Replacement js, Replacement py)
        : name(name), pattern(pattern), js(js), py(py) {}

    std::string_view name;
    Utils::Regex pattern;
    Replacement js;
    Replacement py;
};

enum class Target { JavaScript, Python };

// The chain of one target: the rules in table order, NONE sides left out.
std::vector<Step> twinChain(std::span<const TwinRule> rules, Target target);

}  // namespace Core
