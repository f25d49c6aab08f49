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

    std::string apply(std::string_view text) const;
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

}  // namespace Core
