/*
 * Turns Java source into classified lines. classify() settles blank lines and block comments
 * itself, then passes the rest through codeKind() to the ordered pattern table. The open-comment
 * flag carries over from call to call and parse() does not reset it, so pieces of different
 * sources must not share a parser.
 */
#include "Rules/Java/JavaParser.h"

#include "Rules/Java/JavaSyntax.h"
#include "Utils/Text.h"

#include <cstddef>
#include <iterator>

namespace Rules {
namespace {

using Kind = JavaParser::Kind;

// Indexed by the numeric value of Kind, so the names must keep the enumeration's order.
constexpr std::string_view KIND_NAMES[] = {
    "PACKAGE",      "IMPORT",      "ANNOTATION",  "CLASS_DEF",    "INTERFACE_DEF", "ENUM_DEF",
    "RECORD_DEF",   "METHOD_DEF",  "MAIN_DEF",    "VAR_DECL",     "FIELD_DECL",    "SYSOUT",
    "SYSERR",       "IF",          "ELSE_IF",     "ELSE",         "FOR_EACH",      "FOR_I",
    "FOR_I_DOWN",   "WHILE",       "DO_WHILE",    "DO_WHILE_END", "SWITCH",        "CASE",
    "DEFAULT_CASE", "BREAK",       "CONTINUE",    "TRY",          "CATCH",         "FINALLY",
    "THROW",        "RETURN",      "RETURN_VOID", "SUPER_CALL",   "SUPER_METHOD",  "STATIC_INIT",
    "SYNCHRONIZED", "CLOSE_CURLY", "COMMENT",     "BLANK",        "OTHER"};
// Compares the counts only: two swapped names would still compile.
static_assert(std::size(KIND_NAMES) == static_cast<std::size_t>(Kind::OTHER) + 1,
              "one name per line kind");

// The kind that the pattern table gives a piece outside a block comment.
Kind codeKind(std::string_view piece) {
    const JavaSyntax& syntax = JavaSyntax::get();
    // Row order decides between overlapping patterns: `} else if (a) {` would also satisfy the
    // ELSE search, but the ELSE_IF row comes first.
    for (const ClassifyStep& step : CLASSIFY_STEPS) {
        const LinePattern& pattern = syntax.*step.pattern;
        // `try (r) {` shows the difference: a search would accept its leading `try`, while the
        // whole-line test refuses it and leaves the piece to later rows.
        bool claimed = step.test == ClassifyStep::Test::Whole ? pattern.matchesWhole(piece)
                                                              : pattern.found(piece);
        if (claimed)
            return step.kind;
    }
    return Kind::OTHER;
}

}  // namespace

std::vector<JavaParser::Line> JavaParser::parse(std::string_view source) {
    std::vector<Line> lines;
    forEachPiece(source, [&](std::string_view piece) { lines.push_back(classify(piece)); });
    return lines;
}

JavaParser::Line JavaParser::classify(std::string_view piece) {
    std::string_view indent = leadingSpaces(piece);
    // A blank line inside a block comment neither closes nor extends it.
    if (Utils::Text::isBlank(piece))
        return {piece, Kind::BLANK, indent};
    const JavaSyntax& syntax = JavaSyntax::get();
    if (inBlockComment_) {
        if (syntax.BLOCK_COMMENT_END_PATTERN.matchesWhole(piece))
            inBlockComment_ = false;
        // The closing line is still a COMMENT; the cleared flag counts from the next piece on.
        return {piece, Kind::COMMENT, indent};
    }
    // A comment that also closes on this line is left to the table, which
    // claims it as a one-line comment without opening the block.
    if (piece.find("*/") == std::string_view::npos &&
        syntax.BLOCK_COMMENT_START_PATTERN.found(piece)) {
        inBlockComment_ = true;
        return {piece, Kind::COMMENT, indent};
    }
    return {piece, codeKind(piece), indent};
}

std::string_view JavaParser::leadingSpaces(std::string_view piece) {
    std::size_t n = piece.find_first_not_of(' ');
    // npos means the piece is empty or all blanks, so the whole of it is the indent.
    return piece.substr(0, n == std::string_view::npos ? piece.size() : n);
}

std::string_view kindName(JavaParser::Kind kind) {
    return KIND_NAMES[static_cast<std::size_t>(kind)];
}

}  // namespace Rules
