/*
 * Walks UTF-8 text one code point at a time through a single decoder built on utf8proc, which
 * reports malformed input as -1. Stripping stops at such a byte, validation fails on it, lossy
 * decoding replaces it and lower-casing copies it. Stripping and splitting return views, so the
 * caller's bytes must outlive the results; the other text results are new strings. No state is
 * kept between calls.
 */
#include "Utils/Text.h"

#include <utf8proc.h>

#include <algorithm>
#include <iterator>

namespace Utils::Text {
namespace {

// Continuation bytes have the bit form 10xxxxxx, that is 0x80 to 0xBF.
bool isUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The lower-casing rules of SpecialCasing that apply in every locale: U+0130
// becomes "i" and a combining dot above, and a capital sigma that ends a word
// (Final_Sigma) becomes the final form. Every other character takes its
// one-to-one mapping.
constexpr char32_t CAPITAL_I_WITH_DOT = 0x0130;
constexpr std::string_view I_WITH_COMBINING_DOT = "i\xCC\x87";
constexpr char32_t CAPITAL_SIGMA = 0x03A3;
constexpr char32_t FINAL_SIGMA = 0x03C2;

// Both ends are inclusive, so a single character has first equal to last.
struct Range {
    char32_t first;
    char32_t last;
};

// Other_Lowercase and Other_Uppercase of Unicode 15.0, the version of
// utf8proc: cased characters whose category is not a cased letter (ª, ʰ,
// the Roman numerals, the circled letters...).
constexpr Range OTHER_CASED[] = {
    {0x00AA, 0x00AA},   {0x00BA, 0x00BA},   {0x02B0, 0x02B8},   {0x02C0, 0x02C1},
    {0x02E0, 0x02E4},   {0x0345, 0x0345},   {0x037A, 0x037A},   {0x10FC, 0x10FC},
    {0x1D2C, 0x1D6A},   {0x1D78, 0x1D78},   {0x1D9B, 0x1DBF},   {0x2071, 0x2071},
    {0x207F, 0x207F},   {0x2090, 0x209C},   {0x2160, 0x217F},   {0x24B6, 0x24E9},
    {0x2C7C, 0x2C7D},   {0xA69C, 0xA69D},   {0xA770, 0xA770},   {0xA7F2, 0xA7F4},
    {0xA7F8, 0xA7F9},   {0xAB5C, 0xAB5F},   {0xAB69, 0xAB69},   {0x10780, 0x10780},
    {0x10783, 0x10785}, {0x10787, 0x107B0}, {0x107B2, 0x107BA}, {0x1E030, 0x1E06D},
    {0x1F130, 0x1F149}, {0x1F150, 0x1F169}, {0x1F170, 0x1F189},
};

// Word_Break MidLetter, MidNumLet and Single_Quote, which utf8proc does not
// expose: the punctuation inside words that is case-ignorable beside the
// categories (' . : · ‘ ’ and their compatibility forms).
constexpr char32_t WORD_INNER_PUNCTUATION[] = {
    0x0027, 0x002E, 0x003A, 0x00B7, 0x0387, 0x055F, 0x05F4, 0x2018, 0x2019,
    0x2024, 0x2027, 0xFE13, 0xFE52, 0xFE55, 0xFF07, 0xFF0E, 0xFF1A,
};

// The category settles ordinary letters; the table is searched only for the rest. For example,
// U+2160 is a number by category but cased through the range 0x2160 to 0x217F.
bool isCased(char32_t c) {
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
            return true;
        default:
            return std::ranges::any_of(OTHER_CASED, [c](const Range& range) {
                return c >= range.first && c <= range.last;
            });
    }
}

bool isCaseIgnorable(char32_t c) {
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_ME:
        case UTF8PROC_CATEGORY_CF:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_SK:
            return true;
        default:
            return std::ranges::find(WORD_INNER_PUNCTUATION, c) != std::end(WORD_INNER_PUNCTUATION);
    }
}

// True when the text starts with a cased character after case-ignorable ones.
// A character that is both (ʰ, say) counts as cased, as the rule's pattern
// reads; a malformed byte ends the word.
bool casedLetterFollows(std::string_view text) {
    // Skips ignorable characters until one decides. For ".B" the full stop is passed over and B
    // answers true; for " B" the space answers false at once.
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        long n = decodeAt(text, i, c);
        if (n < 0)
            return false;
        if (isCased(c))
            return true;
        if (!isCaseIgnorable(c))
            return false;
        i += static_cast<std::size_t>(n);
    }
    // The text ran out with nothing but ignorable characters, so no cased one follows.
    return false;
}

// The caller sets finalSigma only when c is a capital sigma, so the flag alone can select the
// final form. ASCII is mapped by arithmetic, 'A' (65) plus 32 giving 'a' (97), without asking
// utf8proc.
void appendLower(std::string& out, char32_t c, bool finalSigma) {
    if (c < 0x80)
        out.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c));
    else if (c == CAPITAL_I_WITH_DOT)
        out.append(I_WITH_COMBINING_DOT);
    else if (finalSigma)
        appendUtf8(out, FINAL_SIGMA);
    else
        appendUtf8(out, static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c))));
}

}  // namespace

// Needs i < text.size(), since the byte at i is read unchecked. With that held, a result that is
// not -1 is at least 1, which lets callers advance by it and be sure their loops end. On failure
// out is left untouched.
long decodeAt(std::string_view text, std::size_t i, char32_t& out) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
        out = c;
        return 1;
    }
    utf8proc_int32_t cp = 0;
    auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + i),
                              static_cast<utf8proc_ssize_t>(text.size() - i), &cp);
    if (n < 0)
        return -1;
    out = static_cast<char32_t>(cp);
    return static_cast<long>(n);
}

void appendUtf8(std::string& out, char32_t c) {
    // Four bytes hold the longest UTF-8 encoding. utf8proc answers length 0 for a value above
    // U+10FFFF, and then nothing is appended.
    utf8proc_uint8_t buffer[4];
    auto n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), buffer);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
}

bool isWhitespace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20) || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x2006) || (c >= 0x2008 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x205F || c == 0x3000;
}

std::string_view stripLeading(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t c = 0;
        long n = decodeAt(text, i, c);
        if (n < 0 || !isWhitespace(c))
            break;
        i += static_cast<std::size_t>(n);
    }
    return text.substr(i);
}

std::string_view stripTrailing(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0) {
        std::size_t start = end - 1;
        // Steps back over at most three continuation bytes to find where the last character
        // starts. For "a" followed by U+3000 (E3 80 80), end is 4 and start goes from 3 to 1.
        while (start > 0 && end - start < 4 && isUtf8Continuation(text[start]))
            --start;
        char32_t c = 0;
        long n = decodeAt(text, start, c);
        // The decoded character must end exactly at end. In a space followed by a stray 0x80,
        // start reaches the space, but its length 1 falls short of end 2, so the stray byte stops
        // the stripping.
        if (n < 0 || start + static_cast<std::size_t>(n) != end || !isWhitespace(c))
            break;
        end = start;
    }
    return text.substr(0, end);
}

std::string_view strip(std::string_view text) {
    return stripTrailing(stripLeading(text));
}

bool isBlank(std::string_view text) {
    return stripLeading(text).empty();
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    forEachPiece(text, separator, [&](std::string_view piece) { pieces.push_back(piece); });
    return pieces;
}

std::string concat(std::initializer_list<std::string_view> parts) {
    // The sizes are summed first so that the appends below never have to grow the string.
    std::size_t size = 0;
    for (std::string_view part : parts)
        size += part.size();
    std::string out;
    out.reserve(size);
    for (std::string_view part : parts)
        out.append(part);
    return out;
}

std::string replaceLiteral(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t start = 0;
    // The search resumes after each match, so matches do not overlap and inserted text is not
    // searched again: "aaa" with "aa" replaced by "b" gives "ba". A non-empty from is what moves
    // start forward.
    for (std::size_t at = text.find(from); at != std::string_view::npos;
         at = text.find(from, start)) {
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    // Any match leaves start above 0, so 0 means none was found.
    if (start == 0)
        return std::string(text);
    out.append(text.substr(start));
    return out;
}

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        long n = decodeAt(bytes, i, c);
        if (n < 0)
            return false;
        i += static_cast<std::size_t>(n);
    }
    return true;
}

std::string decodeLossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        long n = decodeAt(bytes, i, c);
        if (n < 0) {
            // Only one byte is skipped before decoding is tried again, so the truncated pair E2 82
            // before "A" becomes two U+FFFD and then "A". Each replacement takes three bytes, so
            // the output can outgrow the reserved size.
            appendUtf8(out, 0xFFFD);
            ++i;
        } else {
            out.append(bytes.substr(i, static_cast<std::size_t>(n)));
            i += static_cast<std::size_t>(n);
        }
    }
    return out;
}

std::string toLower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // A cased character precedes, with only case-ignorable ones between.
    bool afterCased = false;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        long n = decodeAt(text, i, c);
        if (n < 0) {
            out.push_back(text[i++]);
            afterCased = false;
            continue;
        }
        i += static_cast<std::size_t>(n);
        // i already points past the sigma, so the lookahead sees only what follows, and it runs
        // only for a sigma after a cased character. "ΑΣ" ends in ς, while "ΑΣ.Β" keeps σ because
        // the full stop is ignorable and Β is cased. A sigma standing alone has nothing cased
        // before it and becomes σ.
        bool finalSigma = c == CAPITAL_SIGMA && afterCased && !casedLetterFollows(text.substr(i));
        appendLower(out, c, finalSigma);
        // Updated after the sigma test, which must see the state before c. Ignorable characters
        // carry the state on, so an apostrophe keeps the word going and a space resets it.
        afterCased = isCased(c) || (afterCased && isCaseIgnorable(c));
    }
    return out;
}

}  // namespace Utils::Text
