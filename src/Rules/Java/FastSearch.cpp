#include "Rules/Java/FastSearch.h"

#include <vector>

namespace Rules::FastSearch {
namespace {

// The dialect's \s and \w; no character outside ASCII is either.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isWord(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The return-type run's class, [\w<>\[\]?,\s]. Indentation, modifiers,
// type, the blanks and the name before "(" are all made of it.
bool isTypeChar(char c) {
    switch (c) {
        case '<':
        case '>':
        case '[':
        case ']':
        case '?':
        case ',':
            return true;
        default:
            return isWord(c) || isBlank(c);
    }
}

}  // namespace

// Everything the header matches before its "(" is of the type-run class,
// which "(" is not, so the "(" is the first character outside that class,
// the name is the word run right before it (and its blanks), and the
// greedy type run always ends at the blank before the name. What remains
// open is where the type run starts: the first place, in the order the
// pattern tries indentation and modifiers, that leaves it at least one
// character. The lead pattern below tries exactly those places in that
// order; it runs on the text before that blank, since cutting the text
// there only removes places that would leave the type run nothing.
std::optional<Utils::Match> methodDef(std::string_view line) {
    std::size_t open = 0;
    while (open < line.size() && isTypeChar(line[open]))
        ++open;
    if (open == line.size() || line[open] != '(')
        return std::nullopt;
    std::size_t close = line.find(')', open + 1);
    if (close == std::string_view::npos)
        return std::nullopt;
    std::size_t nameEnd = open;
    while (nameEnd > 0 && isBlank(line[nameEnd - 1]))
        --nameEnd;
    std::size_t name = nameEnd;
    while (name > 0 && isWord(line[name - 1]))
        --name;
    if (name == nameEnd || name == 0 || !isBlank(line[name - 1]))
        return std::nullopt;
    static const Utils::Regex kLead{
        R"(^(\s*)(?:public\s+|private\s+|protected\s+|static\s+|final\s+|synchronized\s+|default\s+)*(?=[\w<>\[\]?,\s]))"};
    std::optional<Utils::Match> lead = kLead.search(line.substr(0, name - 1));
    if (!lead)
        return std::nullopt;
    // Every part of the tail is optional, so it matches wherever it starts.
    static const Utils::Regex kTail{R"(\G\s*(?:throws\s+[\w,\s]+)?\s*\{?)"};
    std::size_t end = kTail.search(line, close + 1)->end();
    return Utils::Match(line, {0, end, 0, lead->group(1).size(), lead->end(), name - 1, name,
                               nameEnd, open + 1, close});
}

}  // namespace Rules::FastSearch
