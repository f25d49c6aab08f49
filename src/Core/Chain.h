#pragma once
// Rewriting chains as data: an ordered table of steps, each applied to the
// whole output of the one before. A step is a pattern with a replacement
// template, a pattern with a callback (whose text is inserted literally), or
// a plain step on the whole text. Every pattern step replaces all matches,
// left to right and without overlap; what it inserts is searched again only
// by later steps.

#include "Utils/Regex.h"

#include <cstddef>
#include <functional>
#include <optional>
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

// One target's side of a twin rule: by default a template for the rule's
// pattern ("$n" is group n); see the makers below for the other forms.
struct Replacement {
    enum class Form { Template, Computed, TemplateThen, Literal, Whole, None };

    std::string_view tmpl;  // Template, TemplateThen; Literal: the text put in
    Form form = Form::Template;
    std::string (*rewrite)(const Utils::Match&) = nullptr;                    // Computed
    std::string (*finish)(std::string text, std::size_t replaced) = nullptr;  // TemplateThen
    std::string_view from{};                                                  // Literal
    std::string (*whole)(std::string_view text) = nullptr;                    // Whole
};
// Every match replaced by what `rewrite` returns for it, inserted literally.
constexpr Replacement computedBy(std::string (*rewrite)(const Utils::Match&)) {
    Replacement r;
    r.form = Replacement::Form::Computed;
    r.rewrite = rewrite;
    return r;
}
// Every match replaced by `tmpl`, then the text and the number of matches
// replaced handed to `finish`.
constexpr Replacement templateThen(std::string_view tmpl,
                                   std::string (*finish)(std::string, std::size_t)) {
    Replacement r;
    r.tmpl = tmpl;
    r.form = Replacement::Form::TemplateThen;
    r.finish = finish;
    return r;
}
// Every occurrence of `from` replaced by `to`, with no pattern.
constexpr Replacement literal(std::string_view from, std::string_view to) {
    Replacement r;
    r.tmpl = to;
    r.form = Replacement::Form::Literal;
    r.from = from;
    return r;
}
// `whole` applied to the whole text, with no pattern.
constexpr Replacement wholeText(std::string (*whole)(std::string_view)) {
    Replacement r;
    r.form = Replacement::Form::Whole;
    r.whole = whole;
    return r;
}
// The rule is not part of that target's chain.
constexpr Replacement NONE = [] {
    Replacement r;
    r.form = Replacement::Form::None;
    return r;
}();

// A rule that both targets share: one pattern, compiled once, or none for a
// row whose sides need none (literal and whole-text steps), and each
// target's replacement. `name` is the rule's constant, for the reader.
struct TwinRule {
    TwinRule(std::string_view name, std::string_view pattern, Replacement js, Replacement py)
        : name(name), pattern(std::in_place, pattern), js(js), py(py) {}
    TwinRule(std::string_view name, Replacement js, Replacement py) : name(name), js(js), py(py) {}

    std::string_view name;
    std::optional<Utils::Regex> pattern;
    Replacement js;
    Replacement py;
};

enum class Target { JavaScript, Python };

// The chain of one target: the rules in table order, NONE sides left out.
std::vector<Step> twinChain(std::span<const TwinRule> rules, Target target);

// `text` through the chain of `target` for the table that `rules` gives,
// the chain built once, on first use.
template <std::span<const TwinRule> (*rules)(), Target target>
std::string runTwinChain(std::string_view text) {
    static const std::vector<Step> chain = twinChain(rules(), target);
    return runChain(chain, text);
}

}  // namespace Core
