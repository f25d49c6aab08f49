#include "Utils/RegexShape.h"

#include <string>

namespace Utils {
namespace {

using Kind = RegexToken::Kind;

bool isCapture(const RegexToken& token) {
    return token.kind == Kind::GroupOpen &&
           (token.group == GroupKind::Capturing || token.group == GroupKind::Named);
}

class Shape {
  public:
    Shape(std::string_view pattern, const std::vector<RegexToken>& tokens)
        : pattern_(pattern), tokens_(tokens), partner_(pairGroups(tokens)) {}

    void check() const {
        checkSearchOffsetAnchor();
        std::vector<bool> lookbehind;  // for each group open at k: is it a lookbehind
        std::size_t lookbehinds = 0;
        for (std::size_t k = 0; k < tokens_.size(); ++k) {
            const RegexToken& token = tokens_[k];
            if (token.kind == Kind::GroupOpen) {
                if (isLookaround(token.group) && holdsCapture(k + 1, partner_[k]))
                    refuse(token.source, "a capture inside a lookaround");
                lookbehind.push_back(token.group == GroupKind::LookBehind ||
                                     token.group == GroupKind::NegativeLookBehind);
                lookbehinds += lookbehind.back();
            } else if (token.kind == Kind::GroupClose) {
                lookbehinds -= lookbehind.back();
                lookbehind.pop_back();
            } else if (token.kind == Kind::Quantifier && tokens_[k - 1].kind == Kind::GroupClose) {
                checkGroupRepeat(partner_[k - 1], k, lookbehinds > 0);
            }
        }
    }

  private:
    [[noreturn]] void refuse(std::string_view construct, std::string_view why) const {
        refuseConstruct(pattern_, construct, why);
    }

    // For each group's opening and closing token, the index of the other.
    static std::vector<std::size_t> pairGroups(const std::vector<RegexToken>& tokens) {
        std::vector<std::size_t> partner(tokens.size());
        std::vector<std::size_t> open;
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            if (tokens[k].kind == Kind::GroupOpen) {
                open.push_back(k);
            } else if (tokens[k].kind == Kind::GroupClose) {
                partner[k] = open.back();
                partner[open.back()] = k;
                open.pop_back();
            }
        }
        return partner;
    }

    bool holdsCapture(std::size_t first, std::size_t last) const {
        for (std::size_t k = first; k < last; ++k) {
            if (isCapture(tokens_[k]))
                return true;
        }
        return false;
    }

    // Whether tokens_[first, last), a sequence that may hold alternatives,
    // can match the empty text: an anchor, a lookaround or an item under a
    // quantifier with no minimum takes no text.
    bool canBeEmpty(std::size_t first, std::size_t last) const {
        bool alternative = true;  // the alternative read so far can
        std::size_t next = first;
        for (std::size_t k = first; k < last; k = next) {
            const RegexToken& token = tokens_[k];
            if (token.kind == Kind::Alternation) {
                if (alternative)
                    return true;
                alternative = true;
                next = k + 1;
                continue;
            }
            bool empty = token.kind == Kind::Anchor;
            next = k + 1;
            if (token.kind == Kind::GroupOpen) {
                next = partner_[k] + 1;
                empty = isLookaround(token.group) || canBeEmpty(k + 1, partner_[k]);
            }
            if (next < last && tokens_[next].kind == Kind::Quantifier) {
                empty = empty || tokens_[next].min == 0;
                ++next;
            }
            alternative = alternative && empty;
        }
        return alternative;
    }

    // A quantifier on the group tokens_[open, repeat). Java reads "?" and
    // "{0,1}" as a choice, as the engine does, but repeats a group under any
    // other quantifier by its own rules: a possessive quantifier makes each
    // iteration atomic (the engine makes the whole repeat atomic); an empty
    // iteration ends the repeat even below its minimum; an empty iteration
    // past the minimum leaves the capture of a group without alternatives or
    // variable repeats unset; and such a group keeps what the captures nested
    // in it took in an iteration that a later failure undid, even under {1}.
    // The engine does none of these, so such repeats are refused. Java also
    // rejects a lookbehind holding a repeated group that may take one of
    // several lengths, where the engine accepts "(?<=(?:a|b){1})".
    void checkGroupRepeat(std::size_t open, std::size_t repeat, bool inLookbehind) const {
        const RegexToken& quantifier = tokens_[repeat];
        const bool choice = quantifier.min == 0 && quantifier.max == 1;
        const bool repeated = quantifier.max > 1;
        if (quantifier.mode == RegexToken::Mode::Possessive)
            refuse(quantifier.source, "a possessive quantifier on a group");
        if (inLookbehind && !choice)
            refuse(quantifier.source, "a repeated group inside a lookbehind");
        if (canBeEmpty(open + 1, repeat - 1)) {
            const bool counted = quantifier.min > 1 ||
                                 (quantifier.max != RegexToken::kUnbounded && quantifier.max > 1);
            if (counted)
                refuse(quantifier.source, "a counted repeat of a group that can match empty");
            if (repeated && holdsCapture(open, repeat - 1))
                refuse(quantifier.source, "a capture in a repeated group that can match empty");
        }
        if (!choice && holdsCapture(open + 1, repeat - 1))
            refuse(quantifier.source, "a capture nested inside a quantified group");
    }

    // \G stands where the search starts. As the first item of a pattern
    // without top-level alternatives it means exactly Java's "end of the
    // previous match"; anywhere else the two could differ after an empty
    // match, so it is refused there.
    void checkSearchOffsetAnchor() const {
        int depth = 0;
        bool topLevelAlternative = false;
        for (std::size_t k = 0; k < tokens_.size(); ++k) {
            const RegexToken& token = tokens_[k];
            if (token.kind == Kind::GroupOpen)
                ++depth;
            if (token.kind == Kind::GroupClose)
                --depth;
            if (token.kind == Kind::Alternation && depth == 0)
                topLevelAlternative = true;
            if (token.kind == Kind::Anchor && token.letter == 'G' && k != 0)
                refuse("\\G", "anywhere but at the start");
        }
        if (topLevelAlternative && startsAtSearchOffset(tokens_))
            refuse("\\G", "before a top-level alternative");
    }

    std::string_view pattern_;
    const std::vector<RegexToken>& tokens_;
    std::vector<std::size_t> partner_;
};

}  // namespace

void refuseConstruct(std::string_view pattern, std::string_view construct, std::string_view why) {
    throw RegexError("bad pattern \"" + std::string(pattern) + "\": unsupported construct \"" +
                     std::string(construct) + "\" (" + std::string(why) + ")");
}

void checkShape(std::string_view pattern, const std::vector<RegexToken>& tokens) {
    Shape(pattern, tokens).check();
}

}  // namespace Utils
