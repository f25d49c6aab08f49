/*
 * Turns Java source into Python in a single walk: each line is classified, then either collected
 * as an import or converted through kRows and added to the output. Expressions go through a chain
 * built once and shared by all runs. Closing braces write nothing, so the blocks of the result
 * rest on the indentation copied from the source lines. The scope and the stack of block labels
 * are carried from line to line, so lines must be converted in source order. The import header is
 * made after the last line.
 */
#include "Rules/Python/JavaToPy.h"

#include "Core/Chain.h"
#include "Core/ExceptionMap.h"
#include "Core/Imports.h"
#include "Core/TryCatch.h"
#include "Rules/Java/JavaSyntax.h"
#include "Rules/Java/KindTable.h"
#include "Rules/Java/LineParts.h"
#include "Rules/Java/RunOutput.h"
#include "Rules/Java/SharedRewriting.h"
#include "Rules/Python/PySyntax.h"
#include "Utils/Text.h"

#include <cstddef>
#include <utility>

namespace Rules::JavaToPy {

namespace {

using Kind = JavaParser::Kind;
using KindTable::Parts;
using Utils::Text::strip;

// What a line does to the block bookkeeping.
enum class Effect {
    Keep,       // nothing
    Open,       // push the label and a scope frame
    LabelOnly,  // push the label, no scope frame
    Close,      // pop the top label when there is one, and a scope frame
};

// The label is null for Keep and Close. That is allowed only because track reads it for Open and
// LabelOnly alone; building a std::string from a null pointer is undefined.
struct Block {
    Effect effect;
    const char* label;  // pushed by Open and LabelOnly
};

constexpr Block KEEP{Effect::Keep, nullptr};

using Row = KindTable::Row<Block>;

// The indentation before every line of `body` that holds text.
std::string inEach(const Parts& p, std::string_view body) {
    // p.in alone would indent just the first line of a longer text. With four spaces, "a\n\nb"
    // becomes "    a\n\n    b": the empty piece stays empty, so no line of blanks is made.
    std::string out;
    bool first = true;
    for (std::string_view piece : Utils::Text::split(body, '\n')) {
        if (!first)
            out += '\n';
        first = false;
        if (!piece.empty())
            out += p.in(piece);
    }
    return out;
}

// A line that no rule of its own recognises keeps its code, rewritten.
std::string other(const Parts& p) {
    return p.in(Utils::Text::stripTrailing(applyAll(p.line.text)));
}

// A declaration that cannot be split into name and value falls back to the general form, so its
// code still reaches the output.
std::string varDecl(const Parts& p) {
    auto declared = KindTable::declaration(p);
    if (!declared)
        return other(p);
    return p.in(PySyntax::varDecl(declared->name, applyAll(declared->value)));
}

// For P with "int x" and no indentation the lines are "class P:", "    def __init__(self, x):" and
// "        self.x = x". "self, " is written here, hence SelfParam::Without; a blank list leaves
// "(self, )", which Python accepts. The assignments end in "\n" and RunOutput adds another before
// the next text, so an empty line follows the constructor.
std::string recordDef(const Parts& p) {
    std::string indent(p.line.indent);
    return Utils::Text::concat({indent, "class ", p.g(2), ":\n", indent, "    def __init__(self, ",
                                cleanParams(p.g(3), SelfParam::Without), "):\n",
                                buildPyAssignments(p.g(3), indent + "        ")});
}

// For "A | B" only the part before the "|" is looked up and written. Without a "|", find gives
// npos and substr keeps the whole type.
std::string catchClause(const Parts& p) {
    std::string_view types = p.g(2);
    std::string_view first = types.substr(0, types.find('|'));
    return p.in("except ", Core::ExceptionMap::toPy(first), " as ", p.g(3), ":");
}

std::string_view printed(const Parts& p, std::string_view marker) {
    return extractInner(p.line.text, marker);
}

using S = JavaSyntax;
using enum Effect;
using KindTable::DROPPED;

// The pattern is null where the form must not ask for groups. The block effect stands apart from
// the text: a closing brace is dropped from the output yet still closes its block in the
// bookkeeping.
constexpr Row kRows[] = {
    {Kind::PACKAGE, nullptr, KEEP, DROPPED},
    {Kind::IMPORT, nullptr, KEEP, other},
    {Kind::ANNOTATION, nullptr, KEEP, DROPPED},
    {Kind::CLASS_DEF,
     &S::CLASS_DEF_PATTERN,
     {Open, "class"},
     [](const Parts& p) { return p.in(PySyntax::classDef(p.g(2), p.optional(3))); }},
    {Kind::INTERFACE_DEF, &S::INTERFACE_DEF_PATTERN, KEEP,
     [](const Parts& p) { return p.in("# interface ", p.g(2)); }},
    {Kind::ENUM_DEF,
     &S::ENUM_DEF_PATTERN,
     {Open, "enum"},
     [](const Parts& p) {
         // Two lines are written, so inEach is needed: the import must stand at the same
         // indentation as the class below it. It is written for each enum on the spot and does not
         // go through the header.
         return inEach(p,
                       Utils::Text::concat({"from enum import Enum\nclass ", p.g(2), "(Enum):"}));
     }},
    {Kind::RECORD_DEF, &S::RECORD_DEF_PATTERN, {Open, "class"}, recordDef},
    {Kind::METHOD_DEF,
     &S::METHOD_DEF_PATTERN,
     {Open, "def"},
     [](const Parts& p) {
         return p.in(PySyntax::funcDef(p.g(3), cleanParams(p.g(4), SelfParam::With)));
     }},
    {Kind::MAIN_DEF,
     nullptr,
     {Open, "def"},
     [](const Parts& p) { return p.in(PySyntax::funcDef("main", "args")); }},
    {Kind::VAR_DECL, nullptr, KEEP, varDecl},
    {Kind::FIELD_DECL, &S::FIELD_DECL_PATTERN, KEEP,
     [](const Parts& p) { return p.in("self.", p.g(3), " = None"); }},
    {Kind::SYSOUT, nullptr, KEEP,
     [](const Parts& p) { return p.in(PySyntax::log(applyAll(printed(p, "System.out.print")))); }},
    {Kind::SYSERR, nullptr, KEEP,
     [](const Parts& p) {
         return inEach(p, PySyntax::err(applyAll(printed(p, "System.err.print"))));
     }},
    {Kind::IF,
     &S::IF_PATTERN,
     {Open, "if"},
     [](const Parts& p) { return p.in(PySyntax::ifBlock(applyAllCond(p.g(2)))); }},
    {Kind::ELSE_IF, &S::ELSE_IF_PATTERN, KEEP,
     [](const Parts& p) { return p.in(PySyntax::elseIfBlock(applyAllCond(p.g(2)))); }},
    {Kind::ELSE, nullptr, KEEP, [](const Parts& p) { return p.in("else:"); }},
    {Kind::FOR_EACH,
     &S::FOR_EACH_PATTERN,
     {Open, "for"},
     [](const Parts& p) { return p.in(PySyntax::forIn(p.g(2), applyAll(strip(p.g(3))))); }},
    {Kind::FOR_I,
     &S::FOR_I_PATTERN,
     {Open, "for"},
     [](const Parts& p) { return p.in(countingLoop(Count::Up, p.g(2), p.g(3), p.g(4))); }},
    {Kind::FOR_I_DOWN,
     &S::FOR_I_DOWN_PATTERN,
     {Open, "for"},
     [](const Parts& p) { return p.in(countingLoop(Count::Down, p.g(2), p.g(3), p.g(4))); }},
    {Kind::WHILE,
     &S::WHILE_PATTERN,
     {Open, "while"},
     [](const Parts& p) { return p.in(PySyntax::whileBlock(applyAllCond(p.g(2)))); }},
    {Kind::DO_WHILE, nullptr, {Open, "while"}, [](const Parts& p) { return p.in("while True:"); }},
    // The loop's test closes the body, so it stands one level deeper.
    {Kind::DO_WHILE_END, &S::DO_WHILE_END_PATTERN, KEEP,
     [](const Parts& p) { return p.in("    if not (", applyAllCond(p.g(2)), "): break"); }},
    {Kind::SWITCH,
     &S::SWITCH_PATTERN,
     {LabelOnly, "match"},
     [](const Parts& p) { return p.in("match ", applyAll(p.g(2)), ":"); }},
    {Kind::CASE, &S::CASE_PATTERN, KEEP, [](const Parts& p) { return p.in("case ", p.g(2), ":"); }},
    {Kind::DEFAULT_CASE, nullptr, KEEP, [](const Parts& p) { return p.in("case _:"); }},
    // A match arm needs no break; in a loop the early exit is lost, a known
    // limit of translating line by line.
    {Kind::BREAK, nullptr, KEEP, DROPPED},
    {Kind::CONTINUE, nullptr, KEEP, [](const Parts& p) { return p.in("continue"); }},
    {Kind::TRY, nullptr, {Open, "try"}, [](const Parts& p) { return p.in("try:"); }},
    {Kind::CATCH, &S::CATCH_PATTERN, KEEP, catchClause},
    {Kind::FINALLY,
     nullptr,
     {LabelOnly, "finally"},
     [](const Parts& p) { return p.in("finally:"); }},
    {Kind::THROW, nullptr, KEEP,
     [](const Parts& p) { return p.in(strip(Core::TryCatch::toPy(p.line.text))); }},
    {Kind::RETURN, &S::RETURN_PATTERN, KEEP,
     [](const Parts& p) { return p.in(PySyntax::ret(applyAll(p.g(2)))); }},
    {Kind::RETURN_VOID, nullptr, KEEP, [](const Parts& p) { return p.in("return"); }},
    {Kind::SUPER_CALL, &S::SUPER_CALL_PATTERN, KEEP,
     [](const Parts& p) { return p.in("super().__init__(", applyAll(p.g(2)), ")"); }},
    {Kind::SUPER_METHOD, nullptr, KEEP, other},  // never given by the classifier
    {Kind::STATIC_INIT, nullptr, KEEP, [](const Parts& p) { return p.in("# static initializer"); }},
    {Kind::SYNCHRONIZED, nullptr, KEEP,
     [](const Parts& p) { return p.in("# synchronized block"); }},
    {Kind::CLOSE_CURLY, nullptr, {Close, nullptr}, DROPPED},
    {Kind::COMMENT, nullptr, KEEP, [](const Parts& p) { return std::string(p.line.text); }},
    {Kind::BLANK, nullptr, KEEP, [](const Parts&) { return std::string(); }},
    {Kind::OTHER, nullptr, KEEP, other},
};
// Checked while compiling, so a kind added without its row, or a row moved out of place, fails the
// build.
static_assert(KindTable::followsKinds<Block>(kRows), "one row per line kind, in the order of Kind");

// Applies one row's effect to state that the caller owns and keeps between lines. Open changes
// both stacks, while LabelOnly leaves the scope as it is, so names declared later land in the
// frame that was already on top.
void track(const Block& block, Core::Scope& scope, std::vector<std::string>& labels) {
    switch (block.effect) {
        case Effect::Keep:
            break;
        case Effect::Open:
            labels.emplace_back(block.label);
            scope.push();
            break;
        case Effect::LabelOnly:
            labels.emplace_back(block.label);
            break;
        case Effect::Close:
            // A source may hold more closing braces than recorded openings, and pop_back on an
            // empty vector is undefined.
            if (!labels.empty())
                labels.pop_back();
            scope.pop();
            break;
    }
}

// The final ";" of a statement goes, with the blanks after it; blanks after
// anything else stay.
std::string dropFinalSemicolon(std::string_view text) {
    std::string_view trimmed = Utils::Text::stripTrailing(text);
    // One ";" goes at most: "f();; " gives "f();". Text without one, such as "x  ", comes back
    // with its blanks, because the untrimmed text is returned.
    if (trimmed.ends_with(';'))
        return std::string(trimmed.substr(0, trimmed.size() - 1));
    return std::string(text);
}

const std::vector<Core::Step>& applyAllChain() {
    // Built on the first call and then shared; C++ runs the setup of a local static once, even
    // with several threads.
    static const std::vector<Core::Step> chain = [] {
        using Core::Step;
        const JavaSyntax& s = JavaSyntax::get();
        std::vector<Step> steps = sharedRewriting(Core::Target::Python);
        // These steps work on what the shared steps leave, in this order. A method reference with
        // the groups a and b becomes plain "a.b", since Python binds a method to its object when
        // it is looked up. The semicolon step comes last and so sees the finished text.
        steps.insert(steps.end(), {
                                      Step::replace(s.THIS_FIELD, "self.$1"),
                                      Step::replace(s.PRIMITIVE_CAST, ""),
                                      Step::replace(s.LAMBDA_ARROW, "lambda $1: $2"),
                                      Step::replace(s.METHOD_REF, "$1.$2"),
                                      Step::replace(s.SUPER_MEMBER_CALL, "super().$1($2)"),
                                      // Plain substitutions, inside words and literals too.
                                      Step::literal("true", "True"),
                                      Step::literal("false", "False"),
                                      Step::literal("null", "None"),
                                      Step::literal("&&", "and"),
                                      Step::literal("||", "or"),
                                      Step::whole(dropFinalSemicolon),
                                  });
        return steps;
    }();
    return chain;
}

}  // namespace

std::string run(std::string_view source) {
    JavaParser parser;
    Core::Scope scope;
    Core::Imports imports;
    std::vector<std::string> labels;
    RunOutput body(source.size());
    JavaParser::forEachPiece(source, [&](std::string_view piece) {
        const JavaParser::Line line = parser.classify(piece);
        // Imports are only collected here; their place in the output is the header, so they leave
        // no line in the body.
        if (line.kind == Kind::IMPORT) {
            imports.add(line.text);
        } else if (std::optional<std::string> text = convert(line, scope, labels)) {
            body.add(*text);
        }
    });
    std::vector<std::string> header;
    // Asked after the walk, when every import line has been added. The math import is kept apart
    // from the resolved entries and goes before them.
    if (imports.hasMath())
        header.emplace_back("import math");
    for (std::string& entry : imports.resolveForPy())
        header.push_back(std::move(entry));
    return std::move(body).finish(header);
}

// All lines of one source must share the same scope and labels, because a closing line undoes what
// an earlier opening line pushed.
std::optional<std::string> convert(const JavaParser::Line& line, Core::Scope& scope,
                                   std::vector<std::string>& blockLabels) {
    return KindTable::convert<Block>(kRows, line, scope,
                                     [&](const Block& block) { track(block, scope, blockLabels); });
}

std::string applyAll(std::string_view expression) {
    return Core::runChain(applyAllChain(), expression);
}

std::string applyAllCond(std::string_view condition) {
    // The test is turned round after the chain has run: with the groups o and Foo, "o instanceof
    // Foo" becomes "isinstance(o, Foo)".
    const std::string rewritten =
        JavaSyntax::get().INSTANCEOF_TEST.replaceAll(applyAll(condition), "isinstance($1, $2)");
    return std::string(strip(rewritten));
}

// Starting from "self" makes the separator test work for the first parameter too: "int a, int b"
// gives "self, a, b" with it and "a, b" without.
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
    // A Python function body needs at least one statement, so a record without components gets
    // "pass".
    if (Utils::Text::isBlank(components))
        return Utils::Text::concat({indent, "pass\n"});
    std::string out;
    for (const std::string& name : LineParts::parameterNames(components)) {
        out += Utils::Text::concat({indent, "self.", name, " = ", name, "\n"});
    }
    return out;
}

// The end of a Python range is left out, so an inclusive bound is moved one step further in the
// loop's direction. Up from "0" with "= n" ends at "n + 1" and reaches n; down from "n - 1" with
// "= 0" gives "range(n - 1, 0 - 1, -1)" and reaches 0. Down with plain "0" stops at 1.
std::string countingLoop(Count direction, std::string_view variable, std::string_view start,
                         std::string_view bound) {
    // "<=" and ">=" leave their "=" at the front of the bound.
    std::string_view test = strip(bound);
    // The "=" belongs to the comparison, so it is noted and cut off before the bound is rewritten
    // as an expression.
    const bool inclusive = test.starts_with('=');
    const std::string end = applyAll(inclusive ? strip(test.substr(1)) : test);
    if (direction == Count::Up) {
        return PySyntax::forRange(variable, start, inclusive ? end + " + 1" : end);
    }
    return Utils::Text::concat({"for ", variable, " in range(", applyAll(strip(start)), ", ", end,
                                inclusive ? " - 1" : "", ", -1):"});
}

std::string_view extractInner(std::string_view text, std::string_view marker) {
    return LineParts::extractInner(text, marker);
}

std::optional<Utils::Match> firstMatch(std::string_view text,
                                       std::initializer_list<const Utils::Regex*> patterns) {
    return LineParts::firstMatch(text, patterns);
}

}  // namespace Rules::JavaToPy
