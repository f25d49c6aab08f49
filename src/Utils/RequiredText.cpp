#include "Utils/RequiredText.h"

namespace Utils {
namespace {

constexpr std::size_t npos = std::string_view::npos;

std::size_t skipClass(std::string_view p, std::size_t i) {
    std::size_t j = i + 1;
    if (j < p.size() && p[j] == '^')
        ++j;
    if (j < p.size() && p[j] == ']')
        ++j;  // a "]" first in a class is a member
    while (j < p.size() && p[j] != ']')
        j += p[j] == '\\' ? 2 : 1;
    return j + 1;
}

// Past a "\Q...\E" run that starts at i (to the end when unterminated).
std::size_t skipQuoted(std::string_view p, std::size_t i) {
    std::size_t close = p.find("\\E", i + 2);
    return close == npos ? p.size() : close + 2;
}

std::size_t skipGroup(std::string_view p, std::size_t i) {
    int depth = 0;
    std::size_t j = i;
    while (j < p.size()) {
        if (p[j] == '\\') {
            j = j + 1 < p.size() && p[j + 1] == 'Q' ? skipQuoted(p, j) : j + 2;
        } else if (p[j] == '[') {
            j = skipClass(p, j);
        } else {
            if (p[j] == '(')
                ++depth;
            if (p[j] == ')' && --depth == 0)
                return j + 1;
            ++j;
        }
    }
    return p.size();
}

std::size_t lastCodePointStart(std::string_view text) {
    std::size_t i = text.size();
    while (i > 0 && (static_cast<unsigned char>(text[--i]) & 0xC0) == 0x80) {
    }
    return i;
}

// One top-level item: its literal text (empty when it is not a literal) and
// where the next item starts.
struct Item {
    std::string literal;
    std::size_t next;
    bool breaks;  // not a literal: the run of literal text ends here
};

Item readItem(std::string_view p, std::size_t i) {
    const char c = p[i];
    if (c == '\\' && i + 1 < p.size() && p[i + 1] == 'Q') {
        std::size_t close = p.find("\\E", i + 2);
        std::size_t end = close == npos ? p.size() : close;
        return {std::string(p.substr(i + 2, end - i - 2)), skipQuoted(p, i), false};
    }
    if (c == '\\') {
        if (i + 1 < p.size() && std::string_view(".()[]{}$^|?*+\\/-").find(p[i + 1]) != npos)
            return {std::string(1, p[i + 1]), i + 2, false};
        return {"", i + 2, true};  // a class escape, an assertion, a control character
    }
    if (c == '(')
        return {"", skipGroup(p, i), true};
    if (c == '[')
        return {"", skipClass(p, i), true};
    if (std::string_view(".^$)+*?{}]").find(c) != npos)
        return {"", i + 1, true};
    std::size_t next = i + 1;
    while (next < p.size() && (static_cast<unsigned char>(p[next]) & 0xC0) == 0x80)
        ++next;  // the rest of a character of several bytes
    return {std::string(p.substr(i, next - i)), next, false};
}

}  // namespace

std::string requiredText(std::string_view p) {
    for (std::string_view flags : {"(?i", "(?x", "(?-"}) {
        if (p.find(flags) != npos)
            return {};
    }
    std::string best;
    std::string run;
    auto endRun = [&] {
        if (run.size() > best.size())
            best = run;
        run.clear();
    };
    for (std::size_t i = 0; i < p.size();) {
        if (p[i] == '|')
            return {};
        Item item = readItem(p, i);
        i = item.next;
        if (item.breaks) {
            endRun();
            continue;
        }
        // A quantifier applies to the item's last character: with ?, * or
        // {..} that character is optional; with + it is required once, but
        // what follows need not touch it.
        char after = i < p.size() ? p[i] : '\0';
        if (after == '?' || after == '*' || after == '{') {
            run += item.literal.substr(0, lastCodePointStart(item.literal));
            endRun();
        } else if (after == '+') {
            run += item.literal;
            endRun();
        } else {
            run += item.literal;
        }
    }
    endRun();
    return best;
}

}  // namespace Utils
