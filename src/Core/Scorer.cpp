/*
 * Guesses a text's language by adding up points for typical keywords. Each language has a table of
 * tests, and one function interprets them all, so a new keyword is mostly a matter of table data.
 * A line's score is the sum over one language's table; the dominant language comes from scoring
 * each line once per language and comparing the totals.
 */
#include "Core/Scorer.h"

#include "Utils/Regex.h"
#include "Utils/Text.h"

#include <algorithm>
#include <array>
#include <span>

namespace Core::Scorer {
namespace {

bool contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

bool isDeclaration(std::string_view s) {
    // The ".*" at both ends lets the declaration stand anywhere, as the whole line must match. The
    // "\b" keeps "print x" from counting as an "int" declaration.
    static const Utils::Regex DECLARATION{R"(.*\b(int|long|double|boolean|String)\s+\w+.*)"};
    return DECLARATION.matchesWhole(s);
}

enum class How {
    CONTAINS,                  // any of the texts occurs
    BEGINS,                    // begins with any of the texts
    ENDS,                      // ends with any of the texts
    BEGINS_WITHOUT_SEMICOLON,  // begins with any of the texts, holds no ";"
    DECLARATION,               // the whole line looks like a typed declaration
};

struct Test {
    How how;
    std::array<std::string_view, 3> texts;  // empty ones unused
    int points;
};

bool passes(const Test& test, std::string_view s) {
    auto any = [&test](auto predicate) {
        // Unused slots must be skipped: every string contains, begins and ends with the empty
        // text, so such a slot would pass each line.
        return std::ranges::any_of(test.texts,
                                   [&](std::string_view t) { return !t.empty() && predicate(t); });
    };
    switch (test.how) {
        case How::CONTAINS:
            return any([s](std::string_view t) { return contains(s, t); });
        case How::BEGINS:
            return any([s](std::string_view t) { return s.starts_with(t); });
        case How::ENDS:
            return any([s](std::string_view t) { return s.ends_with(t); });
        case How::BEGINS_WITHOUT_SEMICOLON:
            // The semicolon tells Java's imports from Python's: "import java.util.List;" scores 4
            // for java (3 + 1) and nothing for python.
            return !contains(s, ";") && any([s](std::string_view t) { return s.starts_with(t); });
        case How::DECLARATION:
            return isDeclaration(s);
    }
    return false;
}

constexpr Test JAVA_TESTS[] = {
    {How::CONTAINS, {"public ", "private ", "protected "}, 3},
    {How::BEGINS, {"import ", "package "}, 3},
    {How::CONTAINS, {"System.out.println"}, 3},
    {How::DECLARATION, {}, 2},
    {How::CONTAINS, {"@Override", "@Deprecated"}, 2},
    {How::ENDS, {";"}, 1},
};

constexpr Test JAVASCRIPT_TESTS[] = {
    {How::BEGINS, {"const ", "let ", "var "}, 3},
    {How::BEGINS, {"function "}, 3},
    {How::CONTAINS, {"console.log"}, 3},
    {How::CONTAINS, {"===", "!=="}, 2},
    {How::CONTAINS, {"=>"}, 2},
};

constexpr Test PYTHON_TESTS[] = {
    {How::BEGINS, {"def "}, 3},     {How::BEGINS_WITHOUT_SEMICOLON, {"import "}, 2},
    {How::CONTAINS, {"print("}, 3}, {How::CONTAINS, {"True", "False", "None"}, 2},
    {How::ENDS, {":"}, 2},
};

struct Language {
    std::string_view word;
    // A span lets tables of different lengths share one type; the arrays it points to are static.
    std::span<const Test> tests;
};

// In the order that breaks ties.
constexpr Language LANGUAGES[] = {
    {"java", JAVA_TESTS},
    {"javascript", JAVASCRIPT_TESTS},
    {"python", PYTHON_TESTS},
};

}  // namespace

int score(std::string_view line, std::string_view language) {
    std::string_view s = Utils::Text::stripLeading(line);
    for (const Language& candidate : LANGUAGES) {
        if (candidate.word != language)
            continue;
        // For java, "public int x;" earns 3 for "public ", 2 for the declaration and 1 for the
        // final ";", so 6.
        int points = 0;
        for (const Test& test : candidate.tests) {
            if (passes(test, s))
                points += test.points;
        }
        return points;
    }
    return 0;
}

std::string dominant(std::string_view text) {
    // The totals run parallel to LANGUAGES. "let x = 1;" and "console.log(x);" give java 2,
    // javascript 6 and python 0, so the answer is "javascript".
    int totals[std::size(LANGUAGES)] = {};
    for (std::string_view line : Utils::Text::split(text, '\n')) {
        for (std::size_t i = 0; i < std::size(LANGUAGES); ++i) {
            totals[i] += score(line, LANGUAGES[i].word);
        }
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < std::size(LANGUAGES); ++i) {
        // Only a strictly larger total wins, which leaves a tie with the earlier language.
        if (totals[i] > totals[best])
            best = i;
    }
    return totals[best] == 0 ? "unknown" : std::string(LANGUAGES[best].word);
}

}  // namespace Core::Scorer
