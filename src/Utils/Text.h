#pragma once
// Text helpers with the exact whitespace, splitting and case rules that
// every part of tarnvel shares. Texts are UTF-8.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Utils::Text {

// Whitespace is U+0009..U+000D, U+001C..U+001F, U+0020, U+1680,
// U+2000..U+2006, U+2008..U+200A, U+2028, U+2029, U+205F and U+3000; not the
// no-break spaces U+00A0, U+2007 and U+202F, and not U+0085.
bool isWhitespace(char32_t c);

// The text without leading and/or trailing whitespace; a view into `text`.
// Bytes that are not valid UTF-8 count as non-whitespace.
std::string_view strip(std::string_view text);
std::string_view stripLeading(std::string_view text);
std::string_view stripTrailing(std::string_view text);

// True when the text is empty or made only of whitespace.
bool isBlank(std::string_view text);

// The pieces between the separators. A text without the separator is one
// piece (so "" gives {""}); trailing empty pieces are dropped however many,
// so a text of separators only gives no piece. Views into `text`.
std::vector<std::string_view> split(std::string_view text, char separator);

// Calls `visit(piece)` for each piece that split() would give, in order,
// without building the list.
template <typename Visit>
void forEachPiece(std::string_view text, char separator, Visit&& visit);

// The parts joined, in one allocation.
std::string concat(std::initializer_list<std::string_view> parts);

// Every occurrence of `from` (not empty) replaced by `to`, left to right.
std::string replaceLiteral(std::string_view text, std::string_view from, std::string_view to);

// Strict UTF-8: overlong forms, surrogates, code points above U+10FFFF and
// truncated sequences are invalid.
bool isValidUtf8(std::string_view bytes);

// The code point whose UTF-8 encoding starts at byte `i` of `text`, in
// `out`; answers its length in bytes, or -1 when the bytes there are not
// valid UTF-8.
long decodeAt(std::string_view text, std::size_t i, char32_t& out);

// `c` appended to `out` in UTF-8.
void appendUtf8(std::string& out, char32_t c);

// Bytes decoded as UTF-8 with every malformed byte replaced by U+FFFD.
std::string decodeLossy(std::string_view bytes);

// Every character mapped to its lower-case form by the Unicode default case
// rules, whatever the user's locale (a Turkish locale must not turn
// "JAVASCRIPT" into a word that no longer names the language): the
// one-to-one mappings, plus U+0130 "İ" becoming "i" and U+0307 (so
// "JAVASCRİPT" names no language) and a capital sigma that ends a word
// becoming the final "ς". Bytes that are not valid UTF-8 are kept as they
// are and end a word.
std::string toLower(std::string_view text);

template <typename Visit>
void forEachPiece(std::string_view text, char separator, Visit&& visit) {
    std::size_t end = text.find_last_not_of(separator);
    if (end == std::string_view::npos) {
        if (text.empty())
            visit(text);
        return;
    }
    text = text.substr(0, end + 1);
    for (std::size_t start = 0;;) {
        std::size_t cut = text.find(separator, start);
        if (cut == std::string_view::npos) {
            visit(text.substr(start));
            return;
        }
        visit(text.substr(start, cut - start));
        start = cut + 1;
    }
}

}  // namespace Utils::Text
