/*
 * Turns a table of twin rules into the steps of one target and runs text through them. twinChain
 * picks each rule's side, stepOf maps that side's form to a Step maker, and runChain passes one
 * string through the steps in order. Pattern steps point at the regex inside the rule and do not
 * copy it, so the table must outlive the chain.
 */
#include "Core/Chain.h"

#include "Utils/Text.h"

#include <stdexcept>
#include <utility>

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
    // Owned copies, so the step does not depend on the caller's views when it runs later.
    return whole([from = std::string(from), to = std::string(to)](std::string_view text) {
        return Utils::Text::replaceLiteral(text, from, to);
    });
}

void Step::applyInPlace(std::string& text) const {
    // Each maker sets at most one of the two functions, so with both empty this is a template
    // step. plain_ is tested first because whole-text steps have a null pattern_.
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

namespace {

const Utils::Regex& patternOf(const TwinRule& rule) {
    if (!rule.pattern)
        throw std::logic_error("twin rule " + std::string(rule.name) + " needs a pattern");
    return *rule.pattern;
}

Step stepOf(const TwinRule& rule, const Replacement& side) {
    using Form = Replacement::Form;
    switch (side.form) {
        case Form::Template:
            return Step::replace(patternOf(rule), side.tmpl);
        case Form::Computed:
            return Step::callback(patternOf(rule), side.rewrite);
        case Form::TemplateThen:
            // patternOf runs while the step is built, so a row without a pattern throws here and
            // not when text arrives.
            return Step::whole([&pattern = patternOf(rule), side](std::string_view text) {
                Utils::Regex::Replaced result = pattern.replaceAllCounted(text, side.tmpl);
                return side.finish(std::move(result.text), result.count);
            });
        case Form::Literal:
            return Step::literal(side.from, side.tmpl);
        case Form::Whole:
            return Step::whole(side.whole);
        case Form::None:
            break;
    }
    // twinChain filters out None sides beforehand, so its calls do not end here for them.
    throw std::logic_error("twin rule " + std::string(rule.name) + " has no step");
}

}  // namespace

std::vector<Step> twinChain(std::span<const TwinRule> rules, Target target) {
    std::vector<Step> chain;
    for (const TwinRule& rule : rules) {
        const Replacement& side = target == Target::JavaScript ? rule.js : rule.py;
        if (side.form != Replacement::Form::None)
            chain.push_back(stepOf(rule, side));
    }
    return chain;
}

}  // namespace Core
