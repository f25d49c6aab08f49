/*
 * Scans a pattern's tokens once, gathering neighbouring top-level literals into a run and keeping
 * the longest as UTF-8; on a tie the earlier run stays. The overload for pattern text tokenizes
 * first and hands the tokens to the same scan.
 */
#include "Utils/RequiredText.h"

#include "Utils/Text.h"

namespace Utils {
namespace {

using Kind = RegexToken::Kind;

bool isOneOrMore(const RegexToken& quantifier) {
    return quantifier.min == 1 && quantifier.max == RegexToken::kUnbounded;
}

}  // namespace

std::string requiredText(const std::vector<RegexToken>& tokens) {
    std::string best;
    std::string run;
    auto endRun = [&] {
        if (run.size() > best.size())
            best = run;
        run.clear();
    };
    int depth = 0;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const RegexToken& token = tokens[k];
        if (token.kind == Kind::GroupOpen) {
            // A group may be optional or only look ahead, so nothing inside it counts until the
            // depth is back to 0.
            ++depth;
            endRun();
        } else if (token.kind == Kind::GroupClose) {
            --depth;
        } else if (depth > 0) {
            continue;
        } else if (token.kind == Kind::Alternation) {
            // A match may take either branch, so text found in one is not required.
            return {};
        } else if (token.kind != Kind::Literal) {
            endRun();
        } else if (k + 1 < tokens.size() && tokens[k + 1].kind == Kind::Quantifier) {
            // In ab+c the b still joins the run, giving ab, but c starts a new one: abbc matches
            // without containing abc.
            if (isOneOrMore(tokens[k + 1]))
                Text::appendUtf8(run, token.codePoint);
            endRun();
        } else {
            Text::appendUtf8(run, token.codePoint);
        }
    }
    endRun();
    return best;
}

std::string requiredText(std::string_view pattern) {
    try {
        return requiredText(readPattern(pattern));
    } catch (const RegexError&) {
        return {};
    }
}

}  // namespace Utils
