/*
 * Turns Java source into Python one line at a time. run classifies each piece, sets the imports
 * aside for the header and passes the other lines to convert, which picks the rule for the line's
 * kind, finds the line's parts with the rule's pattern, renders the text and only then updates the
 * block labels and the scope. Expressions inside a line go through applyAll, a fixed chain of
 * rewriting steps. Scope and labels carry over from line to line, so lines must be converted in
 * source order.
 */
#include "Rules/Python/JavaToPy.h"

#include "Core/Chain.h"
#include "Core/CollectionOps.h"
#include "Core/ExceptionMap.h"
#include "Core/Expr.h"
#include "Core/Imports.h"
#include "Core/StringOps.h"
#include "Core/TryCatch.h"
#include "Rules/Java/JavaSyntax.h"
#include "Rules/Java/LineParts.h"
#include "Rules/Python/PySyntax.h"
#include "Utils/Text.h"

#include <cstddef>
#include <utility>

namespace Rules::JavaToPy {

namespace {

using Kind = JavaParser::Kind;
using Text = std::optional<std::string>;
using Pattern = const Utils::Regex JavaSyntax::*;
using Utils::Text::strip;

// What one line is made of while its rule renders it.
struct Parts {
    const JavaParser::Line& line;
    // Also null when convert has fallen back to the OTHER rule. It points into a local of convert,
    // so it is good only while the line is being rendered.
    const Utils::Match* match;  // of the kind's pattern; null when the rule names none
    Core::Scope& scope;

    // Dereferences `match` unchecked, as does optional below: only a render function whose rule
    // names a pattern may call either.
    std::string_view g(int i) const { return match->group(i); }
    // Tells a group that took no part in the match from one that matched; CLASS_DEF uses this to
    // choose between a class header with a parent and one without.
    std::optional<std::string_view> optional(int i) const {
        if (!match->has(i))
            return std::nullopt;
        return match->group(i);
    }
    // The line's indentation + body.
    std::string in(std::string_view body) const {
        std::string out(line.indent);
        out += body;
        return out;
    }
    // The indentation before every line of `body` that holds text.
    std::string inEach(std::string_view body) const {
        // The line break goes before each piece except the first, so the breaks of `body` are kept
        // one for one. An empty piece keeps its break but gets no indentation, which avoids lines
        // made of blanks only.
        std::string out;
        bool first = true;
        for (std::string_view piece : Utils::Text::split(body, '\n')) {
            if (!first)
                out += '\n';
            first = false;
            if (!piece.empty())
                out += in(piece);
        }
        return out;
    }
};

// What a line does to the block bookkeeping.
enum class Block {
    Keep,       // nothing
    Open,       // push the rule's label and a scope frame
    LabelOnly,  // push the rule's label, no scope frame
    Close,      // pop the top label when there is one, and a scope frame
};

struct Rule {
    Kind kind;
    // A pointer to member rather than a pointer to a regex: the table can then be constexpr, while
    // the compiled pattern is looked up in JavaSyntax::get() when a line is converted.
    Pattern pattern;  // searched in the line's text for its parts; null for none
    Block block;
    // Must not be null for Open and LabelOnly, because track builds a std::string from it. Rules
    // with Keep or Close leave it null.
    const char* label;  // pushed by Open and LabelOnly
    Text (*render)(const Parts&);
};

// No value means the line vanishes from the output. This differs from the BLANK rule, whose empty
// string is still added to the body as a line.
Text nothing(const Parts&) {
    return std::nullopt;
}

// A line that no rule of its own recognises keeps its code, rewritten.
Text other(const Parts& p) {
    // dropFinalSemicolon leaves trailing blanks in place when there is no ";", so they are removed
    // here. The indentation is added last, as applyAll strips the start of its text.
    return p.in(Utils::Text::stripTrailing(applyAll(p.line.text)));
}

// Handles three forms of declaration with one body, and treats a line that fits none of them as
// OTHER.
Text varDecl(const Parts& p) {
    const JavaSyntax& s = JavaSyntax::get();
    auto match = firstMatch(p.line.text, {&s.VAR_DECL_PRIMITIVE_PATTERN, &s.VAR_DECL_OBJECT_PATTERN,
                                          &s.VAR_DECL_VAR_PATTERN});
    if (!match)
        return other(p);
    // The patterns may differ in how many groups come before the name, but in each the last two
    // are name and value, so both are counted from the end: with 4 groups the name is group 3 and
    // the value group 4.
    const int last = match->groupCount();
    std::string_view name = match->group(last - 1);
    std::string value = applyAll(match->group(last));
    p.scope.declare(name, "var");
    return p.in(PySyntax::varDecl(name, value));
}

// Writes a class header and its constructor as one text. For "record Point(int x, int y)" that is
// "class Point:", then "def __init__(self, x, y):" four columns deeper, then "self.x = x" and
// "self.y = y" eight columns deeper. "self, " is fixed text here, hence SelfParam::Without; asking
// for it again would name self twice. An empty component list gives "(self, )", which Python
// accepts, with "pass" as the body.
Text recordDef(const Parts& p) {
    std::string indent(p.line.indent);
    return Utils::Text::concat({indent, "class ", p.g(2), ":\n", indent, "    def __init__(self, ",
                                cleanParams(p.g(3), SelfParam::Without), "):\n",
                                buildPyAssignments(p.g(3), indent + "        ")});
}

Text catchClause(const Parts& p) {
    std::string_view types = p.g(2);
    // With a single type find gives npos and substr keeps the whole text. With "A | B" the part
    // before the bar is what goes to the exception map.
    std::string_view first = types.substr(0, types.find('|'));
    return p.in(
        Utils::Text::concat({"except ", Core::ExceptionMap::toPy(first), " as ", p.g(3), ":"}));
}

// The markers passed in stop at "print", so the same marker also finds a println call. The result
// is a view into the line's text.
std::string_view printed(const Parts& p, std::string_view marker) {
    return extractInner(p.line.text, marker);
}

// One rule per kind; lines of a kind whose pattern does not find its parts
// (only possible for a line not made by the classifier) are treated as OTHER.
constexpr Rule kRules[] = {
    {Kind::PACKAGE, nullptr, Block::Keep, nullptr, nothing},
    {Kind::IMPORT, nullptr, Block::Keep, nullptr, other},
    {Kind::ANNOTATION, nullptr, Block::Keep, nullptr, nothing},
    {Kind::CLASS_DEF, &JavaSyntax::CLASS_DEF_PATTERN, Block::Open, "class",
     [](const Parts& p) -> Text { return p.in(PySyntax::classDef(p.g(2), p.optional(3))); }},
    {Kind::INTERFACE_DEF, &JavaSyntax::INTERFACE_DEF_PATTERN, Block::Keep, nullptr,
     [](const Parts& p) -> Text {
         return p.in(Utils::Text::concat({"# interface ", p.g(2)}));
     }},
    {Kind::ENUM_DEF, &JavaSyntax::ENUM_DEF_PATTERN, Block::Open, "enum",
     [](const Parts& p) -> Text {
         // Two lines of text, so inEach is needed: with `in` the class line would lose its
         // indentation and fall out of its block.
         return p.inEach(Utils::Text::concat({"from enum import Enum\nclass ", p.g(2), "(Enum):"}));
     }},
    {Kind::RECORD_DEF, &JavaSyntax::RECORD_DEF_PATTERN, Block::Open, "class", recordDef},
    {Kind::METHOD_DEF, &JavaSyntax::METHOD_DEF_PATTERN, Block::Open, "def",
     [](const Parts& p) -> Text {
         return p.in(PySyntax::funcDef(p.g(3), cleanParams(p.g(4), SelfParam::With)));
     }},
    {Kind::MAIN_DEF, nullptr, Block::Open, "def",
     [](const Parts& p) -> Text { return p.in(PySyntax::funcDef("main", "args")); }},
    {Kind::VAR_DECL, nullptr, Block::Keep, nullptr, varDecl},
    {Kind::FIELD_DECL, &JavaSyntax::FIELD_DECL_PATTERN, Block::Keep, nullptr,
     [](const Parts& p) -> Text {
         return p.in(Utils::Text::concat({"self.", p.g(3), " = None"}));
     }},
    {Kind::SYSOUT, nullptr, Block::Keep, nullptr,
     [](const Parts& p) -> Text {
         return p.in(PySyntax::log(applyAll(printed(p, "System.out.print"))));
     }},
    {Kind::SYSERR, nullptr, Block::Keep, nullptr,
     [](const Parts& p) -> Text {
         // PySyntax::err returns two lines, and both must stand at the statement's own depth; the
         // one-line log above can use `in`.
         return p.inEach(PySyntax::err(applyAll(printed(p, "System.err.print"))));
     }},
    {Kind::IF, &JavaSyntax::IF_PATTERN, Block::Open, "if",
     [](const Parts& p) -> Text { return p.in(PySyntax::ifBlock(applyAllCond(p.g(2)))); }},
    {Kind::ELSE_IF, &JavaSyntax::ELSE_IF_PATTERN, Block::Keep, nullptr,
     [](const Parts& p) -> Text { return p.in(PySyntax::elseIfBlock(applyAllCond(p.g(2)))); }},
    {Kind::ELSE, nullptr, Block::Keep, nullptr,
     [](const Parts& p) -> Text { return p.in("else:"); }},
    {Kind::FOR_EACH, &JavaSyntax::FOR_EACH_PATTERN, Block::Open, "for",
     [](const Parts& p) -> Text { return p.in(PySyntax::forIn(p.g(2), applyAll(strip(p.g(3))))); }},
    {Kind::FOR_I, &JavaSyntax::FOR_I_PATTERN, Block::Open, "for",
     [](const Parts& p) -> Text { return p.in(countingLoop(Count::Up, p.g(2), p.g(3), p.g(4))); }},
    {Kind::FOR_I_DOWN, &JavaSyntax::FOR_I_DOWN_PATTERN, Block::Open, "for",
     [](const Parts& p) -> Text {
         return p.in(countingLoop(Count::Down, p.g(2), p.g(3), p.g(4)));
     }},
    {Kind::WHILE, &JavaSyntax::WHILE_PATTERN, Block::Open, "while",
     [](const Parts& p) -> Text { return p.in(PySyntax::whileBlock(applyAllCond(p.g(2)))); }},
    {Kind::DO_WHILE, nullptr, Block::Open, "while",
     [](const Parts& p) -> Text { return p.in("while True:"); }},
    // The loop's test closes the body, so it stands one level deeper.
    {Kind::DO_WHILE_END, &JavaSyntax::DO_WHILE_END_PATTERN, Block::Keep, nullptr,
     [](const Parts& p) -> Text {
         // Java repeats while the test holds, so Python leaves when it does not. The parentheses
         // make "not" cover the whole condition: without them "not a or b" would negate only a.
         return p.in(Utils::Text::concat({"    if not (", applyAllCond(p.g(2)), "): break"}));
     }},
    {Kind::SWITCH, &JavaSyntax::SWITCH_PATTERN, Block::LabelOnly, "match",
     [](const Parts& p) -> Text {
         return p.in(Utils::Text::concat({"match ", applyAll(p.g(2)), ":"}));
     }},
    {Kind::CASE, &JavaSyntax::CASE_PATTERN, Block::Keep, nullptr,
     [](const Parts& p) -> Text {
         return p.in(Utils::Text::concat({"case ", p.g(2), ":"}));
     }},
    {Kind::DEFAULT_CASE, nullptr, Block::Keep, nullptr,
     [](const Parts& p) -> Text { return p.in("case _:"); }},
    // A match arm needs no break; in a loop the early exit is lost, a known
    // limit of translating line by line.
    {Kind::BREAK, nullptr, Block::Keep, nullptr, nothing},
    {Kind::CONTINUE, nullptr, Block::Keep, nullptr,
     [](const Parts& p) -> Text { return p.in("continue"); }},
    {Kind::TRY, nullptr, Block::Open, "try", [](const Parts& p) -> Text { return p.in("try:"); }},
    {Kind::CATCH, &JavaSyntax::CATCH_PATTERN, Block::Keep, nullptr, catchClause},
    {Kind::FINALLY, nullptr, Block::LabelOnly, "finally",
     [](const Parts& p) -> Text { return p.in("finally:"); }},
    {Kind::THROW, nullptr, Block::Keep, nullptr,
     [](const Parts& p) -> Text { return p.in(strip(Core::TryCatch::toPy(p.line.text))); }},
    {Kind::RETURN, &JavaSyntax::RETURN_PATTERN, Block::Keep, nullptr,
     [](const Parts& p) -> Text { return p.in(PySyntax::ret(applyAll(p.g(2)))); }},
    {Kind::RETURN_VOID, nullptr, Block::Keep, nullptr,
     [](const Parts& p) -> Text { return p.in("return"); }},
    {Kind::SUPER_CALL, &JavaSyntax::SUPER_CALL_PATTERN, Block::Keep, nullptr,
     [](const Parts& p) -> Text {
         return p.in(Utils::Text::concat({"super().__init__(", applyAll(p.g(2)), ")"}));
     }},
    {Kind::SUPER_METHOD, nullptr, Block::Keep, nullptr, other},
    {Kind::STATIC_INIT, nullptr, Block::Keep, nullptr,
     [](const Parts& p) -> Text { return p.in("# static initializer"); }},
    {Kind::SYNCHRONIZED, nullptr, Block::Keep, nullptr,
     [](const Parts& p) -> Text { return p.in("# synchronized block"); }},
    {Kind::CLOSE_CURLY, nullptr, Block::Close, nullptr, nothing},
    {Kind::COMMENT, nullptr, Block::Keep, nullptr,
     [](const Parts& p) -> Text { return std::string(p.line.text); }},
    {Kind::BLANK, nullptr, Block::Keep, nullptr, [](const Parts&) -> Text { return ""; }},
    {Kind::OTHER, nullptr, Block::Keep, nullptr, other},
};

// Relies on OTHER being the last enumerator of Kind; a kind added after it would not be counted.
constexpr std::size_t kKindCount = static_cast<std::size_t>(Kind::OTHER) + 1;

// Compares the table with the enum at compile time. The size is checked first so that the loop
// cannot index past the end of a shorter table.
constexpr bool inKindOrder() {
    if (std::size(kRules) != kKindCount)
        return false;
    for (std::size_t i = 0; i < kKindCount; ++i) {
        if (static_cast<std::size_t>(kRules[i].kind) != i)
            return false;
    }
    return true;
}
static_assert(inKindOrder(), "one rule per line kind, in the order of the kinds");

// Plain indexing with no search and no range check, correct because of the assertion above. A new
// kind therefore needs its rule at the matching position.
const Rule& ruleFor(Kind kind) {
    return kRules[static_cast<std::size_t>(kind)];
}

// Called after rendering, so a block header is rendered before its own frame exists and the frame
// holds what follows it.
void track(const Rule& rule, Core::Scope& scope, std::vector<std::string>& labels) {
    switch (rule.block) {
        case Block::Keep:
            break;
        case Block::Open:
            labels.emplace_back(rule.label);
            scope.push();
            break;
        case Block::LabelOnly:
            labels.emplace_back(rule.label);
            break;
        case Block::Close:
            // pop_back on an empty vector is undefined behaviour, and a surplus closing brace in
            // the source would lead to it.
            if (!labels.empty())
                labels.pop_back();
            scope.pop();
            break;
    }
}

// The final ";" of a statement goes, with the blanks after it; blanks after
// anything else stay.
std::string dropFinalSemicolon(std::string_view text) {
    // Looks for the ";" on a trimmed view but returns the untrimmed text when there is none. "x =
    // 1;  " becomes "x = 1", "x = 1  " stays as it is, and "x;;" loses one semicolon only.
    std::string_view trimmed = Utils::Text::stripTrailing(text);
    if (trimmed.ends_with(';'))
        return std::string(trimmed.substr(0, trimmed.size() - 1));
    return std::string(text);
}

// Built once, on the first call, and shared by all later ones. Each step works on the result of
// the step before it, so the order counts: the shared passes run first, then the patterns of this
// rule set, then the word substitutions.
const std::vector<Core::Step>& applyAllChain() {
    static const std::vector<Core::Step> chain = [] {
        using Core::Step;
        const JavaSyntax& s = JavaSyntax::get();
        std::vector<Step> steps{
            Step::whole([](std::string_view t) { return Core::StringOps::toPy(t); }),
            Step::whole([](std::string_view t) { return Core::CollectionOps::toPy(t); }),
            Step::whole([](std::string_view t) { return Core::Expr::toPy(t); }),
            Step::replace(s.THIS_FIELD, "self.$1"),
            Step::replace(s.PRIMITIVE_CAST, ""),
            Step::replace(s.LAMBDA_ARROW, "lambda $1: $2"),
            Step::replace(s.METHOD_REF, "$1.$2"),
            Step::replace(s.SUPER_MEMBER_CALL, "super().$1($2)"),
        };
        // Plain substitutions, inside words and literals too.
        static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
            {"true", "True"}, {"false", "False"}, {"null", "None"}, {"&&", "and"}, {"||", "or"}};
        for (const auto& word : kWords) {
            // Captures the pair by value, because the step is kept in the chain and runs long
            // after this loop has ended.
            steps.push_back(Step::whole([word](std::string_view t) {
                return Utils::Text::replaceLiteral(t, word.first, word.second);
            }));
        }
        // Comes last, so the earlier steps still see the statement with its semicolon.
        steps.push_back(Step::whole(dropFinalSemicolon));
        return steps;
    }();
    return chain;
}

}  // namespace

// Collects the converted lines and the imports separately, since the header can only be resolved
// once the whole source has been read. Parser, scope, imports and labels are created anew for each
// call, so nothing passes from one source to the next.
std::string run(std::string_view source) {
    JavaParser parser;
    Core::Scope scope;
    Core::Imports imports;
    std::vector<std::string> labels;
    LineParts::Output body(source.size());
    JavaParser::forEachPiece(source, [&](std::string_view piece) {
        const JavaParser::Line line = parser.classify(piece);
        // Imports are caught before convert, so the table's IMPORT rule is not used from here.
        if (line.kind == Kind::IMPORT) {
            imports.add(line.text);
        } else if (Text text = convert(line, scope, labels)) {
            body.add(*text);
        }
    });
    std::vector<std::string> header;
    if (imports.hasMath())
        header.emplace_back("import math");
    for (std::string& entry : imports.resolveForPy())
        header.push_back(std::move(entry));
    // finish is called on an rvalue, so `body` is given up here and must not be used afterwards.
    return std::move(body).finish(header);
}

std::optional<std::string> convert(const JavaParser::Line& line, Core::Scope& scope,
                                   std::vector<std::string>& blockLabels) {
    // A pointer, so that the fallback below can switch the rule. Rendering and tracking then both
    // follow OTHER, and a block header whose parts were not found opens no block.
    const Rule* rule = &ruleFor(line.kind);
    // Declared outside the if because Parts keeps a pointer to it while render runs.
    std::optional<Utils::Match> match;
    if (rule->pattern) {
        match = (JavaSyntax::get().*(rule->pattern)).search(line.text);
        if (!match)
            rule = &ruleFor(Kind::OTHER);
    }
    Text text = rule->render(Parts{line, match ? &*match : nullptr, scope});
    track(*rule, scope, blockLabels);
    return text;
}

std::string applyAll(std::string_view expression) {
    return Core::runChain(applyAllChain(), expression);
}

// The instanceof rewrite works on the output of applyAll, so "x instanceof T" becomes
// "isinstance(x, T)" with both sides already in Python form. The result is held in a named string
// because strip returns a view into it.
std::string applyAllCond(std::string_view condition) {
    const std::string rewritten =
        JavaSyntax::get().INSTANCEOF_TEST.replaceAll(applyAll(condition), "isinstance($1, $2)");
    return std::string(strip(rewritten));
}

// Starting from "self" makes the first name get its separator like the others: "int a, String b"
// gives "self, a, b" with self and "a, b" without.
std::string cleanParams(std::string_view params, SelfParam self) {
    std::string out = self == SelfParam::With ? "self" : "";
    for (const std::string& name : LineParts::parameterNames(params)) {
        if (!out.empty())
            out += ", ";
        out += name;
    }
    return out;
}

std::string buildPyAssignments(std::string_view components, std::string_view indent) {
    // Python does not allow an empty function body, so a record without components needs a "pass"
    // line.
    if (Utils::Text::isBlank(components))
        return Utils::Text::concat({indent, "pass\n"});
    std::string out;
    for (const std::string& name : LineParts::parameterNames(components)) {
        out += Utils::Text::concat({indent, "self.", name, " = ", name, "\n"});
    }
    return out;
}

// Python's range leaves out its end, so an inclusive test moves the end one step further in the
// loop's direction. Counting up from "0" with the bound "= n" gives "range(0, n + 1)". Counting
// down from "10" with "= 0" gives "range(10, 0 - 1, -1)", which visits 10 through 0. The
// adjustment is added as text and not computed, so a bound may be any expression.
std::string countingLoop(Count direction, std::string_view variable, std::string_view start,
                         std::string_view bound) {
    // "<=" and ">=" leave their "=" at the front of the bound.
    std::string_view test = strip(bound);
    const bool inclusive = test.starts_with('=');
    // The "=" is cut off before the rewrite, so applyAll receives only the bound expression.
    const std::string end = applyAll(inclusive ? strip(test.substr(1)) : test);
    if (direction == Count::Up) {
        return PySyntax::forRange(variable, start, inclusive ? end + " + 1" : end);
    }
    return Utils::Text::concat({"for ", variable, " in range(", applyAll(strip(start)), ", ", end,
                                inclusive ? " - 1" : "", ", -1):"});
}

// Returns a view, so the caller must keep `text` alive for as long as the result is used.
std::string_view extractInner(std::string_view text, std::string_view marker) {
    return LineParts::extractInner(text, marker);
}

std::optional<Utils::Match> firstMatch(std::string_view text,
                                       std::initializer_list<const Utils::Regex*> patterns) {
    return LineParts::firstMatch(text, patterns);
}

}  // namespace Rules::JavaToPy
