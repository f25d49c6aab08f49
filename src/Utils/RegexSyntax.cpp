/*
 * Turns pattern text into a flat list of tokens, and throws RegexError for malformed text or a
 * construct outside the accepted set. readPattern builds one Reader per pattern, whose loop calls
 * readItem until the text is used up; readItem picks a reading method by the next character. Those
 * methods share the cursor, the token list and the stack of open groups, so their order matters: a
 * quantifier is checked against the token pushed last. Once every group is closed, checkShape
 * applies the rules that span several tokens, and only then does the caller get the list.
 */
#include "Utils/RegexSyntax.h"

#include "Utils/RegexShape.h"
#include "Utils/Text.h"

#include <array>
#include <optional>

namespace Utils {
namespace {

using Kind = RegexToken::Kind;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isOctal(char c) {
    return c >= '0' && c <= '7';
}
bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// The value 0 to 15 of a hex digit in either case, or -1 for any other character, which
// readHexDigits turns into an error.
int hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
bool isSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// The engine matches code points above 255 with such a class when it is
// negated: "[^\D\p{Lu}]" matches "日".
bool mixesNegatedEscapeAndProperty(const std::vector<ClassMember>& members) {
    bool negatedEscape = false;
    bool property = false;
    for (const ClassMember& member : members) {
        // The flags add up over the whole class, so the order of the members does not matter.
        // Plain characters and ranges set neither flag, and "[^\D\S]" gives false because it holds
        // no property.
        negatedEscape = negatedEscape ||
                        (member.kind == ClassMember::Kind::Escape &&
                         (member.letter == 'D' || member.letter == 'S' || member.letter == 'W'));
        property = property || member.kind == ClassMember::Kind::Property;
    }
    return negatedEscape && property;
}

// The general categories, whose members both engines take from the Unicode
// character database whatever the other matching options.
bool isGeneralCategory(std::string_view name) {
    static constexpr std::array<std::string_view, 37> kCategories = {
        "L",  "Lu", "Ll", "Lt", "Lm", "Lo", "M",  "Mn", "Mc", "Me", "N",  "Nd", "Nl",
        "No", "P",  "Pc", "Pd", "Ps", "Pe", "Pi", "Pf", "Po", "S",  "Sm", "Sc", "Sk",
        "So", "Z",  "Zs", "Zl", "Zp", "C",  "Cc", "Cf", "Cs", "Co", "Cn"};
    // The comparison is exact and case-sensitive: "lu", "LC" and the empty name all give false.
    // readProperty relies on the last of these to refuse a "\p" that ends the pattern.
    for (std::string_view category : kCategories) {
        if (category == name)
            return true;
    }
    return false;
}

// Reads one pattern from left to right. Each read* function starts at pos_
// and leaves pos_ after what it read.
class Reader {
  public:
    explicit Reader(std::string_view pattern) : p_(pattern) {}

    // Can run only once per Reader, since it leaves the cursor at the end and moves the token list
    // out.
    std::vector<RegexToken> read() {
        // This must come before any reading: readCodePoint decodes without checking for errors of
        // its own.
        if (!Text::isValidUtf8(p_))
            fail("the pattern is not valid UTF-8");
        while (pos_ < p_.size())
            readItem();
        // checkShape pairs each group's opening token with its closing one, so it needs a balanced
        // list. readGroupClose has already rejected a ")" too many; this rejects a "(" too many.
        if (!open_.empty())
            fail("unclosed group");
        checkShape(p_, tokens_);
        return std::move(tokens_);
    }

  private:
    // fail and refuse both throw and are marked noreturn, which is why switch cases and
    // value-returning methods may end in a call to either without a break or a return.
    [[noreturn]] void fail(const std::string& what) const {
        throw RegexError("bad pattern \"" + std::string(p_) + "\": " + what);
    }
    [[noreturn]] void refuse(std::string_view construct, std::string_view why) const {
        refuseConstruct(p_, construct, why);
    }
    // The pattern text from start up to the cursor. It is a view, and it is only complete once the
    // cursor has passed the whole construct, so callers take it last.
    std::string_view from(std::size_t start) const { return p_.substr(start, pos_ - start); }
    bool at(char c) const { return pos_ < p_.size() && p_[pos_] == c; }
    // Near the end of the pattern substr gives a shorter piece, which simply compares unequal. The
    // cursor may equal the size but must not exceed it, or substr throws.
    bool atText(std::string_view text) const { return p_.substr(pos_, text.size()) == text; }

    // The pattern was checked to be valid UTF-8 before reading began.
    char32_t readCodePoint() {
        char32_t value = 0;
        pos_ += static_cast<std::size_t>(Text::decodeAt(p_, pos_, value));
        return value;
    }

    void push(RegexToken token) { tokens_.push_back(std::move(token)); }

    void readItem() {
        const std::size_t start = pos_;
        // Switching on a single byte is enough: the special characters are all ASCII, and every
        // byte of a multi-byte UTF-8 character is 0x80 or above, so such a character reaches the
        // default case whole.
        switch (p_[pos_]) {
            case '\\':
                // Quoting is tested before readEscape because it can yield any number of tokens,
                // while readEscape returns exactly one.
                if (atText("\\Q"))
                    return readQuoted();
                return push(readEscape(false));
            case '[':
                return push(readClass());
            case '(':
                return readGroupOpen();
            case ')':
                return readGroupClose();
            case '|':
                ++pos_;
                return push({.kind = Kind::Alternation, .source = from(start)});
            case '.':
                ++pos_;
                return push({.kind = Kind::Dot, .source = from(start)});
            case '^':
            case '$':
                ++pos_;
                // The character itself serves as the letter, so "^" and "$" share the Anchor kind
                // with escapes such as \b and \G and are told apart by it.
                return push({.kind = Kind::Anchor, .source = from(start), .letter = p_[start]});
            case '?':
            case '*':
            case '+':
            case '{':
                return readQuantifier();
            default: {
                char32_t c = readCodePoint();
                return push({.kind = Kind::Literal, .source = from(start), .codePoint = c});
            }
        }
    }

    // \Q..\E: each character a literal, to \E or the end of the pattern.
    void readQuoted() {
        pos_ += 2;
        // The first \E ends the quote, whatever stands before it. "\Qa.b\E" gives the three
        // literals "a", "." and "b", so a quantifier after the \E applies to "b" alone.
        std::size_t close = p_.find("\\E", pos_);
        std::size_t stop = close == std::string_view::npos ? p_.size() : close;
        while (pos_ < stop) {
            const std::size_t start = pos_;
            char32_t c = readCodePoint();
            push({.kind = Kind::Literal, .source = from(start), .codePoint = c});
        }
        if (close != std::string_view::npos)
            pos_ += 2;
    }

    // One escape outside or inside a class: a literal, a class escape, a
    // property or (outside a class only) an anchor.
    RegexToken readEscape(bool inClass) {
        const std::size_t start = pos_;
        if (++pos_ == p_.size())
            fail("the pattern ends with a lone backslash");
        const char c = p_[pos_];
        // The argument is evaluated before the body runs, so in a call such as
        // literal(readOctal()) the cursor is already past the digits and the source covers the
        // whole escape.
        auto literal = [&](char32_t value) {
            return RegexToken{.kind = Kind::Literal, .source = from(start), .codePoint = value};
        };
        // The cursor still stands on the escaped character here, so readCodePoint can take all
        // bytes of a non-ASCII one. For letters and digits it is moved past the character just
        // below.
        if (static_cast<unsigned char>(c) >= 0x80 || (!isAsciiLetter(c) && !isDigit(c))) {
            char32_t value = readCodePoint();  // escaped punctuation stands for itself
            return literal(value);
        }
        ++pos_;
        switch (c) {
            case 't':
                return literal('\t');
            case 'n':
                return literal('\n');
            case 'r':
                return literal('\r');
            case 'f':
                return literal('\f');
            case 'a':
                return literal(0x07);
            case 'e':
                return literal(0x1B);
            case '0':
                return literal(readOctal());
            case 'c':
                return literal(readControl());
            case 'x':
                return literal(readHex());
            case 'u':
                return literal(readUtf16());
            case 'd':
            case 'D':
            case 's':
            case 'S':
            case 'w':
            case 'W':
                return {.kind = Kind::ClassEscape, .source = from(start), .letter = c};
            case 'p':
            case 'P':
                return readProperty(start, c == 'P');
            case 'b':
                if (at('{'))
                    refuse("\\b{", "boundary forms");
                [[fallthrough]];
            case 'B':
            case 'A':
            case 'z':
            case 'Z':
            case 'G':
                // Also covers \b, which falls through to here. Because of this refusal
                // readClassAtom never receives an Anchor token.
                if (inClass)
                    refuse(from(start), "an assertion inside a class");
                return {.kind = Kind::Anchor, .source = from(start), .letter = c};
            // readQuoted consumes the \E that closes a quote, so one that arrives here has no
            // quote to close.
            case 'E':
                refuse("\\E", "no \\Q before it");
            case 'k':
                refuse("\\k", "back references");
            default:
                if (isDigit(c))
                    refuse(from(start), "back references");
                refuse(from(start), "not mapped to the engine exactly");
        }
    }

    // After "\0": one to three octal digits, three only when the first is
    // at most 3, so that the value stays within 0377.
    char32_t readOctal() {
        if (pos_ == p_.size() || !isOctal(p_[pos_]))
            fail("octal escape without digits");
        char32_t value = 0;
        std::size_t digits = 0;
        // "\0377" reads three digits and gives 255. "\0400" starts with a 4, so it reads two
        // digits, gives 32, and leaves the last "0" to be read as a separate literal.
        const std::size_t most = p_[pos_] <= '3' ? 3 : 2;
        while (digits < most && pos_ < p_.size() && isOctal(p_[pos_])) {
            value = value * 8 + (p_[pos_++] - '0');
            ++digits;
        }
        return value;
    }

    // After "\c": the next character with bit 6 flipped, as Java does for
    // every ASCII character (the engine would upper-case a letter first).
    // Java takes out \Q..\E first, pairing each backslash with the character
    // after it, so it reads "\c\Qa" as \c of a quoted "a", which is "!": a
    // backslash after \c is refused.
    char32_t readControl() {
        if (pos_ == p_.size() || static_cast<unsigned char>(p_[pos_]) >= 0x80)
            fail("\\c must be followed by an ASCII character");
        if (at('\\'))
            refuse("\\c\\", "a control escape of a backslash");
        // Flipping the bit keeps the case of a letter significant: "\cA" gives 0x41 ^ 0x40 = 0x01,
        // while "\ca" gives 0x61 ^ 0x40 = 0x21, which is "!".
        return static_cast<char32_t>(p_[pos_++] ^ 0x40);
    }

    char32_t readHexDigits(std::size_t count) {
        char32_t value = 0;
        for (std::size_t k = 0; k < count; ++k) {
            int digit = pos_ < p_.size() ? hexValue(p_[pos_]) : -1;
            if (digit < 0)
                fail("bad hexadecimal escape");
            value = value * 16 + digit;
            ++pos_;
        }
        return value;
    }

    // After "\x": exactly two hex digits, or {h..h} naming a code point.
    char32_t readHex() {
        // Steps back over the "\x" already consumed, so that a refusal quotes the whole escape.
        const std::size_t start = pos_ - 2;
        if (!at('{'))
            return readHexDigits(2);
        ++pos_;
        std::size_t close = p_.find('}', pos_);
        // At most eight digits are let through, which is what fits the 32 bits of char32_t; a
        // longer run could wrap round to a small value and pass the range check below.
        if (close == std::string_view::npos || close == pos_ || close - pos_ > 8)
            fail("bad \\x{..} escape");
        char32_t value = readHexDigits(close - pos_);
        ++pos_;
        if (value > 0x10FFFF || isSurrogate(value))
            refuse(from(start), "not a Unicode scalar value");
        return value;
    }

    // After "\u": four hex digits; a high surrogate followed by \u and a low
    // one is the pair's code point.
    char32_t readUtf16() {
        char32_t value = readHexDigits(4);
        if (value >= 0xD800 && value <= 0xDBFF && atText("\\u")) {
            const std::size_t back = pos_;
            pos_ += 2;
            char32_t low = readHexDigits(4);
            if (low >= 0xDC00 && low <= 0xDFFF)
                return 0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00);
            pos_ = back;
        }
        if (isSurrogate(value))
            refuse("\\u", "a lone surrogate");
        return value;
    }

    // After "\p" or "\P": a general category as X, {X} or {IsX}.
    RegexToken readProperty(std::size_t start, bool negated) {
        std::string_view name;
        if (at('{')) {
            std::size_t close = p_.find('}', pos_);
            if (close == std::string_view::npos)
                fail("unclosed \\p{");
            name = p_.substr(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
            // The prefix goes only when a known category follows it, so "IsLu" is stored as "Lu"
            // and a name such as "IsGreek" is refused as written.
            if (name.starts_with("Is") && isGeneralCategory(name.substr(2)))
                name.remove_prefix(2);
        } else if (pos_ < p_.size()) {
            // Without braces the name is one character: "\pLu" is the category L followed by a
            // literal "u".
            name = p_.substr(pos_++, 1);
        }
        if (!isGeneralCategory(name))
            refuse(from(start), "only general categories are mapped exactly");
        return {.kind = Kind::Property,
                .source = from(start),
                .category = std::string(name),
                .negated = negated};
    }

    RegexToken readClass() {
        const std::size_t start = pos_++;
        RegexToken token{.kind = Kind::Class};
        if (at('^')) {
            token.negated = true;
            ++pos_;
        }
        // Stays true after a "^", so in "[^]a]" the "]" is a member too. Since one member is read
        // before "]" can close, no class is empty, and "[]" fails as unclosed.
        bool first = true;
        while (true) {
            if (pos_ == p_.size())
                fail("unclosed character class");
            if (at(']') && !first)
                break;
            token.members.push_back(readClassMember());
            first = false;
        }
        ++pos_;
        token.source = from(start);
        if (token.negated && mixesNegatedEscapeAndProperty(token.members))
            refuse(token.source, "a negated class mixing \\D, \\S or \\W with \\p or \\P");
        return token;
    }

    // One member; a "]" first in the class is a member, as in both engines.
    ClassMember readClassMember() {
        const std::size_t start = pos_;
        if (at('['))
            refuse("[", "nested classes");
        if (atText("&&"))
            refuse("&&", "class intersection");
        ClassMember member = readClassAtom();
        // A "-" starts a range only when something other than "]" follows it. In "[a-]" the "a" is
        // returned alone, and the next call reads the "-" as a member of its own.
        if (!at('-') || pos_ + 1 >= p_.size() || p_[pos_ + 1] == ']')
            return member;
        // Range here also means a single character, which readClassAtom returns with lo equal to
        // hi. Only \d-like escapes and properties are refused, as in "[\d-x]".
        if (member.kind != ClassMember::Kind::Range)
            refuse(p_.substr(start, pos_ + 1 - start), "a '-' after a class escape");
        ++pos_;
        if (at('['))
            refuse("[", "nested classes");
        ClassMember hi = readClassAtom();
        if (hi.kind != ClassMember::Kind::Range)
            refuse(from(start), "a range that ends in a class escape");
        if (hi.lo < member.lo)
            fail("illegal character range \"" + std::string(from(start)) + "\"");
        member.hi = hi.lo;
        return member;
    }

    ClassMember readClassAtom() {
        if (!at('\\')) {
            char32_t c = readCodePoint();
            return {.lo = c, .hi = c};
        }
        if (atText("\\Q"))
            refuse("\\Q", "quoting inside a class");
        RegexToken escape = readEscape(true);
        switch (escape.kind) {
            case Kind::Literal:
                return {.lo = escape.codePoint, .hi = escape.codePoint};
            case Kind::ClassEscape:
                return {.kind = ClassMember::Kind::Escape, .letter = escape.letter};
            // Only properties are left at this point: inside a class readEscape returns a literal,
            // a class escape or a property, or throws.
            default:
                return {.kind = ClassMember::Kind::Property,
                        .category = escape.category,
                        .negated = escape.negated};
        }
    }

    void readGroupOpen() {
        const std::size_t start = pos_++;
        RegexToken token{.kind = Kind::GroupOpen};
        if (!at('?')) {
            token.group = GroupKind::Capturing;
        } else if (atText("?:")) {
            token.group = GroupKind::NonCapturing;
        } else if (atText("?>")) {
            token.group = GroupKind::Atomic;
        } else if (atText("?=")) {
            token.group = GroupKind::LookAhead;
        } else if (atText("?!")) {
            // The two lookbehind forms must be tested before the plain "?<", which is a prefix of
            // both and would take them for named groups.
            token.group = GroupKind::NegativeLookAhead;
        } else if (atText("?<=")) {
            token.group = GroupKind::LookBehind;
            ++pos_;
        } else if (atText("?<!")) {
            token.group = GroupKind::NegativeLookBehind;
            ++pos_;
        } else if (atText("?<")) {
            token.group = GroupKind::Named;
            token.name = readGroupName();
        } else {
            refuse(p_.substr(start, 3), "inline flags and other group forms");
        }
        // Skips the "?" and the character after it. The lookbehind branches have already moved one
        // further for their third character, a plain capture has nothing to skip, and
        // readGroupName has passed the ">" itself.
        if (token.group != GroupKind::Capturing && token.group != GroupKind::Named)
            pos_ += 2;
        token.source = from(start);
        open_.push_back(token.group);
        push(std::move(token));
    }

    // After "(": "?<name>", the name an ASCII letter and then letters or
    // digits.
    std::string readGroupName() {
        pos_ += 2;
        const std::size_t start = pos_;
        // A digit counts only after the first character: "a1" is a name, while "1a" stops at once
        // and is reported as a bad one.
        while (pos_ < p_.size() && (isAsciiLetter(p_[pos_]) || (pos_ > start && isDigit(p_[pos_]))))
            ++pos_;
        if (pos_ == start || !at('>'))
            fail("bad group name");
        std::string name(from(start));
        ++pos_;
        return name;
    }

    void readGroupClose() {
        if (open_.empty())
            fail("unmatched ')'");
        const std::size_t start = pos_++;
        // The closing token repeats the kind of its group, so checkRepeatable can recognise a
        // lookaround from the last token without searching for its opening.
        push({.kind = Kind::GroupClose, .source = from(start), .group = open_.back()});
        open_.pop_back();
    }

    void readQuantifier() {
        const std::size_t start = pos_;
        RegexToken token{.kind = Kind::Quantifier};
        switch (p_[pos_++]) {
            case '?':
                token.max = 1;
                break;
            case '*':
                token.max = RegexToken::kUnbounded;
                break;
            case '+':
                token.min = 1;
                token.max = RegexToken::kUnbounded;
                break;
            default:
                readCounts(token);
        }
        if (at('?')) {
            token.mode = RegexToken::Mode::Lazy;
            ++pos_;
        } else if (at('+')) {
            token.mode = RegexToken::Mode::Possessive;
            ++pos_;
        }
        token.source = from(start);
        // Must run before the push, while the last token is still the item being repeated.
        checkRepeatable(token.source);
        push(std::move(token));
    }

    std::optional<std::size_t> readNumber() {
        const std::size_t start = pos_;
        while (pos_ < p_.size() && isDigit(p_[pos_]))
            ++pos_;
        if (pos_ == start)
            return std::nullopt;
        // Nine digits give at most 999999999, which fits even a 32-bit unsigned long, so stoul
        // cannot throw an out-of-range error of its own.
        if (pos_ - start > 9)
            refuse(from(start), "repeat count too large");
        return std::stoul(std::string(from(start)));
    }

    // After "{": n}, n,} or n,m}; any other "{" is refused, since Java
    // rejects it while the engine would read it as a literal.
    void readCounts(RegexToken& token) {
        const std::size_t start = pos_ - 1;
        std::optional<std::size_t> min = readNumber();
        // Starting from the minimum makes "{3}" mean 3 to 3. A comma replaces it: "{2,5}" gives 2
        // to 5, and "{2,}" has no upper limit. "{,5}" has no minimum and is refused.
        std::optional<std::size_t> max = min;
        if (min && at(',')) {
            ++pos_;
            max = readNumber();
            if (!max)
                max = RegexToken::kUnbounded;
        }
        if (!min || !at('}'))
            refuse(p_.substr(start, pos_ + 1 - start), "a '{' that is no repeat count");
        ++pos_;
        if (*max < *min)
            fail("repeat counts out of order in \"" + std::string(from(start)) + "\"");
        token.min = *min;
        token.max = *max;
    }

    // Passing this check means a quantifier token always has a token before it, which checkShape
    // relies on when it looks one back.
    void checkRepeatable(std::string_view quantifier) const {
        if (tokens_.empty())
            fail("quantifier \"" + std::string(quantifier) + "\" without an item");
        const RegexToken& last = tokens_.back();
        switch (last.kind) {
            case Kind::Literal:
            case Kind::Dot:
            case Kind::ClassEscape:
            case Kind::Property:
            case Kind::Class:
                return;
            case Kind::GroupClose:
                if (isLookaround(last.group))
                    refuse(quantifier, "a quantified lookaround");
                return;
            case Kind::Anchor:
                refuse(quantifier, "a quantified anchor");
            // Reached after "(", "|" or another quantifier. In "a+?" the "?" was already taken as
            // the lazy mark, but in "a**" the second "*" finds a quantifier and fails.
            default:
                fail("quantifier \"" + std::string(quantifier) + "\" without an item");
        }
    }

    std::string_view p_;
    std::size_t pos_ = 0;
    std::vector<RegexToken> tokens_;
    std::vector<GroupKind> open_;  // groups opened and not yet closed
};

}  // namespace

// These groups take no text themselves, which is why checkRepeatable refuses to repeat them and
// checkShape counts them as empty. An atomic group is not one of them, as it consumes what it
// matches.
bool isLookaround(GroupKind group) {
    return group == GroupKind::LookAhead || group == GroupKind::NegativeLookAhead ||
           group == GroupKind::LookBehind || group == GroupKind::NegativeLookBehind;
}

// The tokens' sources are views into the pattern, so its characters must outlive the returned
// list.
std::vector<RegexToken> readPattern(std::string_view pattern) {
    return Reader(pattern).read();
}

bool startsAtSearchOffset(const std::vector<RegexToken>& tokens) {
    // The kind is compared as well because class escapes carry a letter too. An empty list gives
    // false, and a \G inside a leading group does not count, since the first token is then the
    // group's opening.
    return !tokens.empty() && tokens[0].kind == RegexToken::Kind::Anchor && tokens[0].letter == 'G';
}

}  // namespace Utils
