/*
 * Decodes UTF-8 one code point at a time and builds trimming, validation, lossy decoding and
 * lower-casing on that step. decodeAt is the shared base: callers advance by the length it
 * returns, and each decides what a malformed byte means: stop, fail, replace or keep. The trimming
 * functions and split return views, so the caller's bytes must outlive the results, while concat,
 * replaceLiteral, decodeLossy and toLower build new strings. No state is kept between calls.
 */
#include "Utils/Text.h"

#include <utf8proc.h>

namespace Utils::Text {
namespace {

// Decodes the code point at `i`; returns its length, or -1 when malformed.
long decodeAt(std::string_view text, std::size_t i, char32_t& out) {
    // `i` must be below text.size(). ASCII returns without a library call; longer characters give
    // a length of 2 to 4.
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

bool isUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void appendUtf8(std::string& out, char32_t c) {
    utf8proc_uint8_t buffer[4];
    auto n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), buffer);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
}

}  // namespace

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
        // Steps back over at most three continuation bytes, since a character has at most four
        // bytes.
        while (start > 0 && end - start < 4 && isUtf8Continuation(text[start]))
            --start;
        char32_t c = 0;
        long n = decodeAt(text, start, c);
        // The decoded character must reach exactly to `end`. With a space and then a stray 0x80,
        // start lands on the space, 0 + 1 is not 2, and both bytes stay.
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
    // The search resumes after the match in the source, so inserted text is not searched again: in
    // "aaa", replacing "aa" by "b" gives "ba".
    for (std::size_t at = text.find(from); at != std::string_view::npos;
         at = text.find(from, start)) {
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    // As `from` is not empty, a match moves start to at least 1, so 0 means there was none.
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
            appendUtf8(out, 0xFFFD);
            // Moves on by one byte only, so a valid character right after a bad byte survives; a
            // cut-off E2 82 gives two U+FFFD.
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
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        long n = decodeAt(text, i, c);
        if (n < 0) {
            out.push_back(text[i++]);
            continue;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c));
        } else {
            // The result can differ in length from the source: the three-byte Kelvin sign U+212A
            // becomes the one-byte "k".
            appendUtf8(out,
                       static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c))));
        }
        i += static_cast<std::size_t>(n);
    }
    return out;
}

}  // namespace Utils::Text
