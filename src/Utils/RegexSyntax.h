#pragma once
// The one reader of the pattern syntax of the dialect described in Regex.h
// (java.util.regex, no flags). It cuts a pattern into tokens and knows every
// construct it accepts; a construct whose meaning the layer cannot keep
// exactly is refused with a RegexError that names it. Both the translation
// for the engine and the required-text check read these tokens, so they
// cannot disagree about what a pattern says.
//
// Accepted: literal characters; escaped punctuation; \t \n \r \f \a \e;
// \cX (X ASCII); \xhh and \x{h..h}; \uhhhh (a surrogate pair as one code
// point); octal \0n, \0nn, \0mnn; \Q..\E; `.`; \d \D \s \S \w \W; \p and \P
// with a Unicode general category (L, Lu, IsL, ...); classes [..] and [^..]
// of those members and ranges; groups ( (?: (?= (?! (?<= (?<! (?> and
// (?<name>; the quantifiers ? * + {n} {n,} {n,m}, each greedy, lazy (?) or
// possessive (+); |; ^ $ \b \B \A \z \Z; and \G as the pattern's first item
// when the pattern has no top-level alternative.
//
// Refused: inline flags, back references, nested classes and class
// intersection, \Q inside a class, other \p forms, \h \H \v \V \R \X \N \K,
// \b{..}, \c followed by a backslash, a `{` that is no quantifier, a
// quantified anchor or lookaround, a `-` between a class escape and another
// member, a negated class that mixes \D, \S or \W with \p or \P, the
// combinations that Utils/RegexShape.h lists, and anything Java itself
// rejects that the engine might read differently.

#include "Utils/Regex.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Utils {

// One member of a character class: a code point range (lo == hi for one
// character), a class escape such as \d, or a general-category property.
struct ClassMember {
    enum class Kind { Range, Escape, Property };
    Kind kind = Kind::Range;
    char32_t lo = 0;
    char32_t hi = 0;
    char letter = 0;         // Escape: d D s S w W
    std::string category{};  // Property: "L", "Lu", ...
    bool negated = false;    // Property: \P
};

enum class GroupKind {
    Capturing,
    Named,
    NonCapturing,
    Atomic,
    LookAhead,
    NegativeLookAhead,
    LookBehind,
    NegativeLookBehind,
};

struct RegexToken {
    enum class Kind {
        Literal,      // one code point
        Dot,          // `.`
        ClassEscape,  // \d \D \s \S \w \W
        Property,     // \p{..} or \P{..} outside a class
        Class,        // [..]
        Anchor,       // ^ $ \b \B \A \z \Z \G
        GroupOpen,
        GroupClose,
        Alternation,
        Quantifier,
    };
    static constexpr std::size_t kUnbounded = static_cast<std::size_t>(-1);
    enum class Mode { Greedy, Lazy, Possessive };

    Kind kind = Kind::Literal;
    std::string_view source{};               // its spelling in the pattern
    char32_t codePoint = 0;                  // Literal
    char letter = 0;                         // ClassEscape, Anchor ('^', '$', 'b', ...)
    std::string category{};                  // Property
    bool negated = false;                    // Property \P, Class [^
    std::vector<ClassMember> members{};      // Class
    GroupKind group = GroupKind::Capturing;  // GroupOpen, GroupClose
    std::string name{};                      // GroupOpen of a named group
    std::size_t min = 0;                     // Quantifier
    std::size_t max = 0;                     // Quantifier; kUnbounded for none
    Mode mode = Mode::Greedy;                // Quantifier
};

// The tokens of `pattern`, in order. Throws RegexError naming the pattern
// and the construct for a pattern that is malformed or refused.
std::vector<RegexToken> readPattern(std::string_view pattern);

// True for the four kinds of lookahead and lookbehind.
bool isLookaround(GroupKind group);

// True when the pattern begins with \G, the place where the search starts.
bool startsAtSearchOffset(const std::vector<RegexToken>& tokens);

}  // namespace Utils
