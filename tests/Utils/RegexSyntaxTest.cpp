#include "Utils/RegexSyntax.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Utils::ClassMember;
using Utils::RegexToken;
using Kind = RegexToken::Kind;

// A code point as itself when it is printable ASCII, else as U+hex.
std::string show(char32_t c) {
    if (c > 0x20 && c < 0x7F)
        return std::string(1, static_cast<char>(c));
    char text[16];
    std::snprintf(text, sizeof text, "U+%X", static_cast<unsigned>(c));
    return text;
}

std::string showMember(const ClassMember& m) {
    switch (m.kind) {
        case ClassMember::Kind::Range:
            return m.lo == m.hi ? show(m.lo) : show(m.lo) + "-" + show(m.hi);
        case ClassMember::Kind::Escape:
            return std::string("\\") + m.letter;
        case ClassMember::Kind::Property:
            return (m.negated ? "\\P{" : "\\p{") + m.category + "}";
    }
    return "?";
}

// One word per token: literals quoted, quantifiers as {min,max} and their
// mode, everything else by what it stands for.
std::string showToken(const RegexToken& t) {
    switch (t.kind) {
        case Kind::Literal:
            return "'" + show(t.codePoint) + "'";
        case Kind::Dot:
            return ".";
        case Kind::ClassEscape:
            return std::string("\\") + t.letter;
        case Kind::Property:
            return (t.negated ? "\\P{" : "\\p{") + t.category + "}";
        case Kind::Class: {
            std::string out = t.negated ? "[^" : "[";
            for (const ClassMember& m : t.members)
                out += showMember(m);
            return out + "]";
        }
        case Kind::Anchor:
            return t.letter == '^' || t.letter == '$' ? std::string(1, t.letter)
                                                      : std::string("\\") + t.letter;
        case Kind::GroupOpen:
            return t.group == Utils::GroupKind::Named ? "(<" + t.name + ">" : std::string(t.source);
        case Kind::GroupClose:
            return ")";
        case Kind::Alternation:
            return "|";
        case Kind::Quantifier: {
            std::string out = "{" + std::to_string(t.min) + ",";
            if (t.max != RegexToken::kUnbounded)
                out += std::to_string(t.max);
            out += "}";
            if (t.mode == RegexToken::Mode::Lazy)
                out += "lazy";
            if (t.mode == RegexToken::Mode::Possessive)
                out += "possessive";
            return out;
        }
    }
    return "?";
}

std::string showAll(std::string_view pattern) {
    std::string out;
    for (const RegexToken& token : Utils::readPattern(pattern)) {
        if (!out.empty())
            out += ' ';
        out += showToken(token);
    }
    return out;
}

TEST(RegexSyntaxTest, ReadsEachConstruct) {
    struct Row {
        const char* pattern;
        const char* tokens;
    };
    const Row rows[] = {
        // Counted repeats and escapes are read as what they are, never as text.
        {R"(\d{3})", R"(\d {3,3})"},
        {"ab{2,3}c", "'a' 'b' {2,3} 'c'"},
        {"(?:ab){2}", "(?: 'a' 'b' ) {2,2}"},
        {"[a-c]{2,}z", "[a-c] {2,} 'z'"},
        {R"(a\x{41}\x41)", "'a' 'A' 'A'"},
        {R"(\cA\ca\c?)", "'U+1' '!' 'U+7F'"},  // bit 6 flipped, as Java does
        {R"(\t\n\r\f\a\e)", "'U+9' 'U+A' 'U+D' 'U+C' 'U+7' 'U+1B'"},
        {R"(\u00e9\uD83D\uDE00)", "'U+E9' 'U+1F600'"},  // a surrogate pair is one code point
        // Octal: three digits only while the value stays within 0377.
        {R"(\0101\0777\00)", "'A' '?' '7' 'U+0'"},
        {R"(\p{L}\pN\P{IsLu})", R"(\p{L} \p{N} \P{Lu})"},
        {R"(\Qa.b\E+c\Qd)", "'a' '.' 'b' {1,} 'c' 'd'"},
        {R"(a\Q\E*)", "'a' {0,}"},  // an empty quote is nothing at all
        {R"(\.\$\\\{\é)", "'.' '$' '\\' '{' 'U+E9'"},
        {"x*?y++z??", "'x' {0,}lazy 'y' {1,}possessive 'z' {0,1}lazy"},
        // Classes: a leading "]" is a member, "-" at an edge is literal.
        {R"([^]a\-\w\p{Lu}-])", R"([^]a-\w\p{Lu}-])"},
        {R"([\x41-\u005A_])", "[A-Z_]"},
        {"(?<name1>a)(?<=b)(?<!c)(?>d)(?=e)(?!f)",
         "(<name1> 'a' ) (?<= 'b' ) (?<! 'c' ) (?> 'd' ) (?= 'e' ) (?! 'f' )"},
        {R"(^a|.$\b\B\A\z\Z)", R"(^ 'a' | . $ \b \B \A \z \Z)"},
        {R"(\G\s*(?:x)?)", R"(\G \s {0,} (?: 'x' ) {0,1})"},
        {"}]", "'}' ']'"},
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        EXPECT_EQ(showAll(row.pattern), row.tokens);
    }
}

// What the engine might read otherwise is refused, naming the construct.
TEST(RegexSyntaxTest, RefusesWhatItCannotKeepExactly) {
    struct Row {
        const char* pattern;
        const char* named;  // part of the message
    };
    const Row rows[] = {
        {"[a-z&&[^q]]", "&&"},
        {"[a[bc]]", "\"[\""},
        {"(?i)abc", "(?i"},
        {"(?s).", "(?s"},
        {"(?m)^a", "(?m"},
        {"(?x)a b", "(?x"},
        {"(?u)a", "(?u"},
        {"(?d)a", "(?d"},
        {"(?-i)a", "(?-"},
        {"(?i:a)", "(?i"},
        {R"(\h)", R"("\h")"},
        {R"(\v)", R"("\v")"},
        {R"(\R)", R"("\R")"},
        {R"(\X)", R"("\X")"},
        {R"(\K)", R"("\K")"},
        {R"(\N{LATIN SMALL LETTER A})", R"("\N")"},
        {R"(\b{g})", R"(\b{)"},
        {R"((a)\1)", R"("\1")"},
        {R"((?<n>a)\k<n>)", R"("\k")"},
        {R"(\p{Alpha})", R"(\p{Alpha})"},
        {R"(\p{InGreek})", R"(\p{InGreek})"},
        {R"(\p{IsLatin})", R"(\p{IsLatin})"},
        {R"(\p{javaLowerCase})", "javaLowerCase"},
        {R"(\x{D800})", R"(\x{D800})"},
        {R"(\uDC00)", R"(\u)"},
        {R"([\Qa\E])", R"(\Q)"},
        {R"([\w-a])", R"(\w-)"},
        {R"(\E)", R"(\E)"},
        {"a{", "'{'"},
        {"a{,2}", "'{'"},
        {"a{x}", "'{'"},
        {"^*", "quantified anchor"},
        {"(?=a)+", "quantified lookaround"},
        {R"(a\G)", R"(\G)"},
        {R"(\Ga|b)", R"(\G)"},
        // Constructs that Java reads or repeats otherwise than the engine,
        // with Java's answer beside each.
        {R"([^\D\p{Lu}])", "negated class mixing"},              // "日": Java no match
        {R"(\c\Qa)", R"("\c\")"},                                // Java reads \ca, matching "!"
        {"(?:a|ab){2}+", "possessive quantifier on a group"},    // "aba": Java no match
        {"(?:(?=a).*){2}", "counted repeat"},                    // "a": Java finds only 0-0
        {"(?=(a))b|.", "capture inside a lookaround"},           // "a": Java's group 1 is "a"
        {"()*", "can match empty"},                              // "": Java's group 1 is absent
        {"(a(.))*a.", "nested inside a quantified group"},       // "abac": Java's group 2 is "c"
        {"(?:x(a)){1}b|a", "nested inside a quantified group"},  // "xac": Java's group 1 is "a"
        {"(?<=(?:a|b){1})x", "inside a lookbehind"},             // Java rejects it
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        try {
            Utils::readPattern(row.pattern);
            ADD_FAILURE() << "accepted";
        } catch (const Utils::RegexError& e) {
            EXPECT_NE(std::string(e.what()).find(row.named), std::string::npos) << e.what();
        }
    }
}

TEST(RegexSyntaxTest, RejectsMalformedPatterns) {
    const char* patterns[] = {"(",     "a)",     "[a",          "[]",    "*a",  "a**",  "\\",
                              "\\x4",  "\\x{}",  "\\x{110000}", "\\u12", "\\0", "\\08", "\\c",
                              "[z-a]", "a{3,2}", "(?<1a>x)",    "\\p{",  "\xC3"};
    for (const char* pattern : patterns) {
        SCOPED_TRACE(pattern);
        EXPECT_THROW(Utils::readPattern(pattern), Utils::RegexError);
    }
}

}  // namespace
