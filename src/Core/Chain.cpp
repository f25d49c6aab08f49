#include "Core/Chain.h"

#include "Utils/Text.h"

namespace Core {

Step Step::replace(const Utils::Regex& pattern, std::string_view tmpl) {
    Step step;
    step.pattern_ = &pattern;
    step.tmpl_ = tmpl;
    return step;
}

Step Step::callback(const Utils::Regex& pattern, Utils::Regex::Rewrite rewrite) {
    Step step;
    step.pattern_ = &pattern;
    step.rewrite_ = std::move(rewrite);
    return step;
}

Step Step::whole(Plain plain) {
    Step step;
    step.plain_ = std::move(plain);
    return step;
}

Step Step::literal(std::string_view from, std::string_view to) {
    return whole([from = std::string(from), to = std::string(to)](std::string_view text) {
        return Utils::Text::replaceLiteral(text, from, to);
    });
}

void Step::applyInPlace(std::string& text) const {
    if (plain_) {
        text = plain_(text);
    } else if (rewrite_) {
        pattern_->replaceAllInPlace(text, rewrite_);
    } else {
        pattern_->replaceAllInPlace(text, tmpl_);
    }
}

std::string runChain(std::span<const Step> chain, std::string_view text) {
    std::string current(text);
    for (const Step& step : chain)
        step.applyInPlace(current);
    return current;
}

std::vector<Step> twinChain(std::span<const TwinRule> rules, Target target) {
    std::vector<Step> chain;
    for (const TwinRule& rule : rules) {
        const Replacement& side = target == Target::JavaScript ? rule.js : rule.py;
        if (side.none)
            continue;
        chain.push_back(side.rewrite ? Step::callback(rule.pattern, side.rewrite)
                                     : Step::replace(rule.pattern, side.tmpl));
    }
    return chain;
}

}  // namespace Core
