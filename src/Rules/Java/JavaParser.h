#pragma once
// The Java line classifier: cuts a source text into lines and gives each
// exactly one kind, the first of an ordered list of tests that claims it.
// It looks at no neighbouring line; its only state is whether a block
// comment is open. It prints nothing and never rejects a line.

#include "Utils/Text.h"

#include <string_view>
#include <utility>
#include <vector>

namespace Rules {

class JavaParser {
  public:
    // The rule sets dispatch on these; the order is fixed.
    enum class Kind {
        PACKAGE,
        IMPORT,
        ANNOTATION,
        CLASS_DEF,
        INTERFACE_DEF,
        ENUM_DEF,
        RECORD_DEF,
        METHOD_DEF,
        MAIN_DEF,
        VAR_DECL,
        FIELD_DECL,
        SYSOUT,
        SYSERR,
        IF,
        ELSE_IF,
        ELSE,
        FOR_EACH,
        FOR_I,
        FOR_I_DOWN,
        WHILE,
        DO_WHILE,
        DO_WHILE_END,
        SWITCH,
        CASE,
        DEFAULT_CASE,
        BREAK,
        CONTINUE,
        TRY,
        CATCH,
        FINALLY,
        THROW,
        RETURN,
        RETURN_VOID,
        SUPER_CALL,
        SUPER_METHOD,  // never given by the classifier
        STATIC_INIT,
        SYNCHRONIZED,
        CLOSE_CURLY,
        COMMENT,
        BLANK,
        OTHER
    };

    // A classified line. Views into the text given to parse(), which must
    // outlive the lines: `text` is the line as cut (indentation, trailing
    // blanks and any "\r" included, never "\n"), `indent` its leading
    // U+0020 blanks.
    struct Line {
        std::string_view text;
        Kind kind;
        std::string_view indent;
    };

    // For tests and benchmarks (a run classifies piece by piece): one Line
    // per piece of `source` cut at "\n" (a "\r" stays in its piece), in order. Trailing empty
    // pieces are dropped, so "" gives one BLANK line and a text of "\n" only gives none.
    std::vector<Line> parse(std::string_view source);

    // Calls `visit(piece)` for each piece of `source` as parse() cuts it, in
    // order, without holding them: a whole translation need not keep a
    // record per line.
    template <typename Visit>
    static void forEachPiece(std::string_view source, Visit&& visit);

    // The Line for one piece (a line without "\n"); opens or closes the
    // block comment as the piece does. Pieces must come in source order.
    Line classify(std::string_view piece);

    // The run of U+0020 blanks that starts `piece` (a tab ends it); a view
    // into `piece`, empty when it does not begin with a blank.
    static std::string_view leadingSpaces(std::string_view piece);

  private:
    bool inBlockComment_ = false;
};

// For tests: the kind's name as written in the enumeration: "PACKAGE" ... "OTHER".
std::string_view kindName(JavaParser::Kind kind);

template <typename Visit>
void JavaParser::forEachPiece(std::string_view source, Visit&& visit) {
    Utils::Text::forEachPiece(source, '\n', std::forward<Visit>(visit));
}

}  // namespace Rules
