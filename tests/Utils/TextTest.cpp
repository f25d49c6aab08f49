#include "Utils/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Utils::Text;

TEST(TextTest, StripUsesExactlyTheWhitespaceSet) {
    struct Row {
        std::string text;
        std::string stripped;
    };
    // The set is narrower than Unicode's: the no-break spaces and U+0085 stay, while the control
    // characters \x1C and \x1F are stripped.
    const Row rows[] = {
        {" \t\n\x0B\f\r x \x1C\x1F", "x"},
        {"\xE1\x9A\x80x\xE3\x80\x80", "x"},                          // U+1680, U+3000
        {"\xE2\x80\x80x\xE2\x80\x8A", "x"},                          // U+2000, U+200A
        {"\xE2\x80\xA8x\xE2\x80\xA9\xE2\x81\x9F", "x"},              // U+2028, U+2029, U+205F
        {"\xC2\xA0x", "\xC2\xA0x"},                                  // U+00A0 no-break space stays
        {"\xE2\x80\x87x\xE2\x80\xAF", "\xE2\x80\x87x\xE2\x80\xAF"},  // U+2007, U+202F stay
        {"\xC2\x85x\xC2\x85", "\xC2\x85x\xC2\x85"},                  // U+0085 stays
        {"", ""},
        {" \xFF ", "\xFF"},  // a malformed byte is not whitespace
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(strip(row.text), row.stripped);
    }
    EXPECT_EQ(stripTrailing("  a \r"), "  a");
    EXPECT_EQ(stripLeading("  a \r"), "a \r");
    // Empty text counts as blank, so callers need no separate check for it.
    EXPECT_TRUE(isBlank(""));
    EXPECT_TRUE(isBlank(" \t\r"));
    EXPECT_FALSE(isBlank("\xC2\xA0"));
}

TEST(TextTest, SplitDropsTrailingEmptyPieces) {
    struct Row {
        std::string text;
        std::vector<std::string_view> pieces;
    };
    // Empty text gives one empty piece, but text made only of separators gives none, since every
    // piece is then a trailing empty one.
    const Row rows[] = {
        {"", {""}},        {"a", {"a"}}, {"a,,b,,", {"a", "", "b"}},
        {",a", {"", "a"}}, {",,,", {}},  {"a\r", {"a\r"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(split(row.text, ','), row.pieces);
    }
}

TEST(TextTest, ReplaceLiteral) {
    EXPECT_EQ(replaceLiteral("a&&b&&", "&&", "and"), "aandband");
    EXPECT_EQ(replaceLiteral("x", "y", "z"), "x");
    EXPECT_EQ(replaceLiteral("this.this.x", "this.this.x", "this.x"), "this.x");
}

TEST(TextTest, StrictUtf8) {
    struct Row {
        std::string bytes;
        bool valid;
    };
    // The NUL row passes its length of 8 because a string built from the bare literal would stop
    // at the NUL and test only "nul".
    const Row rows[] = {
        {"plain", true},
        {"\xEF\xBB\xBF"
         "bom",
         true},
        {std::string("nul\0byte", 8), true},
        {"\xF0\x9F\x98\x80", true},
        {"\xC0\x80", false},          // overlong NUL
        {"\xE0\x80\x80", false},      // overlong
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xE2\x82", false},          // truncated
        {"\x80", false},              // stray continuation
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bytes);
        EXPECT_EQ(isValidUtf8(row.bytes), row.valid);
    }
    // The malformed byte becomes U+FFFD, three bytes in UTF-8, and its neighbours stay. The
    // literals are split because "b" would otherwise be read as part of the hex escape.
    EXPECT_EQ(decodeLossy("a\xFF"
                          "b"),
              "a\xEF\xBF\xBD"
              "b");
}

TEST(TextTest, LowerCasingIgnoresTheLocale) {
    EXPECT_EQ(toLower("JAVASCRIPT"), "javascript");
    EXPECT_EQ(toLower("PyThOn"), "python");
    // Lower-casing works on code points beyond ASCII: C3 89 becomes C3 A9.
    EXPECT_EQ(toLower("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");  // ÉTÉ
    // A byte that is not valid UTF-8 is copied unchanged, and the text around it is still
    // lower-cased.
    EXPECT_EQ(toLower("A\xFF"), "a\xFF");
}

// The rows are language words, option values and file names; a plain
// one-to-one mapping gets the İ and the final-sigma rows wrong.
TEST(TextTest, LowerCasingAppliesTheSpecialCasingRules) {
    struct Row {
        std::string text;
        std::string lower;
    };
    const Row rows[] = {
        // ASCII words are only A to Z made a to z.
        {"JAVASCRIPT", "javascript"},
        {"Src/Main.JAVA", "src/main.java"},
        {"--To_1 '.:^`", "--to_1 '.:^`"},
        // İ lower-cases to two characters, so no language word hides behind it.
        {"İ", "i\xCC\x87"},
        {"JAVASCRİPT", "javascri\xCC\x87pt"},
        {"İNDEX.JS", "i\xCC\x87ndex.js"},
        // A capital sigma after a cased letter and before none is final.
        {"ΟΔΟΣ", "οδος"},
        {"ΟΔΟΣ JAVA", "οδος java"},
        {"ΟΔΟΣ-1", "οδος-1"},
        {"ΑΣΣ", "ασς"},
        {"PYΣ", "pyς"},
        {"Σ", "σ"},
        {"1Σ", "1σ"},
        // Case-ignorable characters are looked through on both sides: word
        // punctuation (' . : ’), modifier symbols (΄ tonos), marks, format
        // characters (soft hyphen).
        {"ΟΔΟΣ.", "οδος."},
        {"ΟΔΟΣ.JAVA", "οδοσ.java"},
        {"ΑΣ΄", "ας΄"},
        {"ΑΣ΄Β", "ασ΄β"},
        {"Α΄Σ", "α΄ς"},
        {"1΄Σ", "1΄σ"},
        {"ΑΣ'Β", "ασ'β"},
        {"ΑΣ:Β", "ασ:β"},
        {"ΑΣ’Β", "ασ’β"},
        {"ΑΣ\xCC\x81", "ας\xCC\x81"},
        {"ΑΣ\xC2\xADΒ", "ασ\xC2\xADβ"},
        // Cased beyond the letter categories: ª, ʰ, Roman numerals.
        {"ªΣ", "ªς"},
        {"ʰΣ", "ʰς"},
        {"ΑΣʰ", "ασʰ"},
        {"ⅫΣ", "ⅻς"},
        // A malformed byte is kept and ends the word.
        {"ΑΣ\xFF", "ας\xFF"},
        {"\xFFΣ", "\xFFσ"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(toLower(row.text), row.lower);
    }
}

}  // namespace
