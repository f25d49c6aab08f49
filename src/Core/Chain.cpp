#include "Core/Chain.h"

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

std::string Step::apply(std::string_view text) const {
    if (plain_)
        return plain_(text);
    if (rewrite_)
        return pattern_->replaceAllWith(text, rewrite_);
    return pattern_->replaceAll(text, tmpl_);
}

std::string runChain(std::span<const Step> chain, std::string_view text) {
    std::string current(text);
    for (const Step& step : chain)
        current = step.apply(current);
    return current;
}

}  // namespace Core
