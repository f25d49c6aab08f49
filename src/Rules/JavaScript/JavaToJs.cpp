/*
 * Turns Java source into JavaScript in two walks over the same pieces. The first classifies each
 * line, keeps its kind and gathers the field names; the second converts line by line through
 * kRows, whose forms send expressions through one shared chain of rewriting steps. Text from lines
 * other than field declarations then gets "this." before field uses. Import lines skip the table:
 * they are collected and resolved into the header after the last line. Scope, imports and output
 * live for one run, while the chain is built once and reused.
 */
#include "Rules/JavaScript/JavaToJs.h"

#include "Core/Chain.h"
#include "Core/Imports.h"
#include "Core/TryCatch.h"
#include "Rules/Java/JavaSyntax.h"
#include "Rules/Java/KindTable.h"
#include "Rules/Java/LineParts.h"
#include "Rules/Java/RunOutput.h"
#include "Rules/Java/SharedRewriting.h"
#include "Rules/JavaScript/JsSyntax.h"
#include "Utils/Text.h"

#include <array>

namespace Rules::JavaToJs {

namespace {

using Kind = JavaParser::Kind;
using Line = JavaParser::Line;
using Utils::Text::strip;

// ---- counting loops -------------------------------------------------------

// The bound of a counting loop as the loop patterns capture it: with "<=" or
// ">=" the "=" lands at the front of the bound group, which makes the test
// inclusive.
struct Bound {
    bool inclusive;
    std::string_view text;  // stripped, without the "="
};

// "= n" gives {true, "n"} and " n" gives {false, "n"}. The text is a view into the captured group,
// so the result must not outlive the text the group was taken from.
Bound splitBound(std::string_view group) {
    std::string_view bound = strip(group);
    if (bound.starts_with('='))
        return {true, strip(bound.substr(1))};
    return {false, bound};
}

// For "i", "0" and the group "= n" the header is "for (let i = 0; i <= n; i++) {"; with "n" it
// goes through forI and tests with "<". Only the bound is rewritten here: the start goes into the
// header as it was captured.
std::string countUpHeader(std::string_view variable, std::string_view start,
                          std::string_view boundGroup) {
    Bound bound = splitBound(boundGroup);
    if (!bound.inclusive)
        return JsSyntax::forI(variable, start, applyAll(bound.text));
    return JsSyntax::forCounting(variable, start, "<=", applyAll(bound.text), "++");
}

// For "i", "n - 1" and "= 0" the header is "for (let i = n - 1; i >= 0; i--) {". Unlike
// countUpHeader, this strips and rewrites the start as well as the bound.
std::string countDownHeader(std::string_view variable, std::string_view start,
                            std::string_view boundGroup) {
    Bound bound = splitBound(boundGroup);
    return JsSyntax::forCounting(variable, applyAll(strip(start)), bound.inclusive ? ">=" : ">",
                                 applyAll(bound.text), "--");
}

// ---- the per-kind table ---------------------------------------------------

using KindTable::Parts;

// What a line does to the blocks: an opening line pushes a scope frame.
enum class Block { Keep, Open };

using Row = KindTable::Row<Block>;

// The line's text still holds its own indentation, and p.in puts the indentation in front again,
// so the blanks must go first or they would be doubled.
std::string other(const Parts& p) {
    return p.in(Utils::Text::stripTrailing(applyAll(strip(p.line.text))));
}

std::string varDecl(const Parts& p) {
    auto declared = KindTable::declaration(p);
    if (!declared)
        return other(p);
    return p.in(JsSyntax::varDecl(declared->name, applyAll(declared->value)));
}

using S = JavaSyntax;
using enum Block;
using KindTable::DROPPED;

// A row holds the kind, the pattern whose groups the form reads, the block effect and the form.
// Where the pattern is null the form must not ask for groups. DROPPED yields no line at all, while
// BLANK yields an empty one, which keeps the source's spacing.
constexpr Row kRows[] = {
    {Kind::PACKAGE, nullptr, Keep, DROPPED},
    // The run hands imports to Imports instead; on its own such a line is
    // treated like any line no rule claims.
    {Kind::IMPORT, nullptr, Keep, other},
    {Kind::ANNOTATION, nullptr, Keep, DROPPED},
    {Kind::CLASS_DEF, &S::CLASS_DEF_PATTERN, Open,
     [](const Parts& p) {
         return p.in("class ", p.g(2), p.has(3) ? " extends " : "", p.g(3), " {");
     }},
    {Kind::INTERFACE_DEF, &S::INTERFACE_DEF_PATTERN, Keep,
     [](const Parts& p) { return p.in("// interface ", p.g(2)); }},
    {Kind::ENUM_DEF, &S::ENUM_DEF_PATTERN, Keep,
     [](const Parts& p) { return p.in("const ", p.g(2), " = Object.freeze({"); }},
    {Kind::RECORD_DEF, &S::RECORD_DEF_PATTERN, Open,
     [](const Parts& p) { return recordForm(p.line.indent, p.g(2), p.g(3)); }},
    {Kind::METHOD_DEF, &S::METHOD_DEF_PATTERN, Open,
     [](const Parts& p) { return p.in(p.g(3), "(", cleanParams(p.g(4)), ") {"); }},
    {Kind::MAIN_DEF, nullptr, Open, [](const Parts& p) { return p.in("main(args) {"); }},
    {Kind::VAR_DECL, nullptr, Keep, varDecl},
    {Kind::FIELD_DECL, &S::FIELD_DECL_PATTERN, Keep,
     [](const Parts& p) { return p.in(p.g(3), " = null;"); }},
    {Kind::SYSOUT, nullptr, Keep,
     [](const Parts& p) {
         return p.in(JsSyntax::log(applyAll(extractInner(p.line.text, "System.out.print"))));
     }},
    {Kind::SYSERR, nullptr, Keep,
     [](const Parts& p) {
         return p.in(JsSyntax::err(applyAll(extractInner(p.line.text, "System.err.print"))));
     }},
    {Kind::IF, &S::IF_PATTERN, Open,
     [](const Parts& p) { return p.in(JsSyntax::ifBlock(applyAllCond(p.g(2)))); }},
    {Kind::ELSE_IF, &S::ELSE_IF_PATTERN, Keep,
     [](const Parts& p) { return p.in(JsSyntax::elseIfBlock(applyAllCond(p.g(2)))); }},
    {Kind::ELSE, nullptr, Keep, [](const Parts& p) { return p.in("} else {"); }},
    {Kind::FOR_EACH, &S::FOR_EACH_PATTERN, Open,
     [](const Parts& p) { return p.in(JsSyntax::forOf(p.g(2), applyAll(strip(p.g(3))))); }},
    {Kind::FOR_I, &S::FOR_I_PATTERN, Open,
     [](const Parts& p) { return p.in(countUpHeader(p.g(2), p.g(3), p.g(4))); }},
    {Kind::FOR_I_DOWN, &S::FOR_I_DOWN_PATTERN, Open,
     [](const Parts& p) { return p.in(countDownHeader(p.g(2), p.g(3), p.g(4))); }},
    {Kind::WHILE, &S::WHILE_PATTERN, Open,
     [](const Parts& p) { return p.in(JsSyntax::whileBlock(applyAllCond(p.g(2)))); }},
    {Kind::DO_WHILE, nullptr, Open, [](const Parts& p) { return p.in("do {"); }},
    {Kind::DO_WHILE_END, &S::DO_WHILE_END_PATTERN, Keep,
     [](const Parts& p) { return p.in("} while (", applyAllCond(p.g(2)), ");"); }},
    {Kind::SWITCH, &S::SWITCH_PATTERN, Keep,
     [](const Parts& p) { return p.in("switch (", applyAll(p.g(2)), ") {"); }},
    {Kind::CASE, &S::CASE_PATTERN, Keep, [](const Parts& p) { return p.in("case ", p.g(2), ":"); }},
    {Kind::DEFAULT_CASE, nullptr, Keep, [](const Parts& p) { return p.in("default:"); }},
    {Kind::BREAK, nullptr, Keep, [](const Parts& p) { return p.in("break;"); }},
    {Kind::CONTINUE, nullptr, Keep, [](const Parts& p) { return p.in("continue;"); }},
    {Kind::TRY, nullptr, Open, [](const Parts& p) { return p.in("try {"); }},
    {Kind::CATCH, &S::CATCH_PATTERN, Keep,
     [](const Parts& p) { return p.in("} catch (", p.g(3), ") {"); }},
    {Kind::FINALLY, nullptr, Open, [](const Parts& p) { return p.in("} finally {"); }},
    {Kind::THROW, nullptr, Keep,
     [](const Parts& p) { return p.in(strip(Core::TryCatch::toJs(p.line.text))); }},
    {Kind::RETURN, &S::RETURN_PATTERN, Keep,
     [](const Parts& p) { return p.in(JsSyntax::ret(applyAll(p.g(2)))); }},
    {Kind::RETURN_VOID, nullptr, Keep, [](const Parts& p) { return p.in("return;"); }},
    {Kind::SUPER_CALL, &S::SUPER_CALL_PATTERN, Keep,
     [](const Parts& p) { return p.in("super(", applyAll(p.g(2)), ");"); }},
    {Kind::SUPER_METHOD, nullptr, Keep, other},  // never given by the classifier
    {Kind::STATIC_INIT, nullptr, Keep,
     [](const Parts& p) { return p.in("// static initializer"); }},
    {Kind::SYNCHRONIZED, &S::SYNCHRONIZED_PATTERN, Keep,
     [](const Parts& p) { return synchronizedForm(p.line.indent, p.g(2)); }},
    {Kind::CLOSE_CURLY, nullptr, Keep, [](const Parts& p) { return p.in("}"); }},
    {Kind::COMMENT, nullptr, Keep, [](const Parts& p) { return std::string(p.line.text); }},
    {Kind::BLANK, nullptr, Keep, [](const Parts&) { return std::string(); }},
    {Kind::OTHER, nullptr, Keep, other},
};
static_assert(KindTable::followsKinds<Block>(kRows), "one row per line kind, in the order of Kind");

// ---- the expression pass --------------------------------------------------

const std::vector<Core::Step>& expressionChain() {
    static const std::vector<Core::Step> chain = [] {
        using Core::Step;
        const JavaSyntax& s = JavaSyntax::get();
        std::vector<Step> steps = sharedRewriting(Core::Target::JavaScript);
        // These steps run on what the shared steps leave. A method reference with the groups a and
        // b becomes "a.b.bind(a)", because a JavaScript method passed around by itself loses its
        // "this".
        steps.insert(steps.end(), {
                                      Step::replace(s.PRIMITIVE_CAST, ""),
                                      Step::replace(s.INSTANCEOF_TEST, "$1 instanceof $2"),
                                      Step::replace(s.LAMBDA_ARROW, "($1) => {$2}"),
                                      Step::replace(s.METHOD_REF, "$1.$2.bind($1)"),
                                      Step::literal(".getMessage()", ".message"),
                                      Step::literal(".getCause()", ".cause"),
                                      Step::literal(".getClass().getName()", ".constructor.name"),
                                  });
        return steps;
    }();
    return chain;
}

}  // namespace

// ---- FieldNames -------------------------------------------------------------

FieldNames::FieldNames(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        add(name);
}

void FieldNames::add(std::string_view name) {
    if (!index_.emplace(name).second)
        return;
    static const Utils::Regex kWord(R"(\w+)");
    fields_.push_back({std::string(name), Utils::Text::concat({"this.this.", name}), nullptr});
    // A name such as "a$b" is not one \w+ run, so the single scan could not find it, and a prefix
    // inserted for another name would itself be a use of "this". Either one switches to the
    // name-by-name form for good; no later name switches back.
    if (oneScan_ && (name == "this" || !kWord.matchesWhole(name)))
        oneScan_ = false;
    // Once the single scan is off, every held name needs its pattern, including those added before
    // the switch, so this runs for each new name from then on.
    if (!oneScan_)
        compileUsePatterns();
}

void FieldNames::compileUsePatterns() {
    for (Field& field : fields_) {
        if (field.use)
            continue;
        // The name is quoted because "$" is an anchor in a pattern. For the name x, "x + a.x + x()
        // + max" holds one use, the first x.
        field.use = std::make_unique<Utils::Regex>(Utils::Text::concat(
            {R"((?<![\w.]))", Utils::Regex::quote(field.name), R"((?![\w(]))"}));
    }
}

// prefixNameByName reads each field's pattern without a null test; that holds because add compiles
// the patterns in the same call that clears oneScan_.
std::string FieldNames::prefixUses(std::string_view text) const {
    return oneScan_ ? prefixInOneScan(text) : prefixNameByName(text);
}

// A use of a plain-word name is a whole word run not preceded by "." and
// not followed by "(", so one scan over such runs finds the uses of every
// name at once. What it inserts, "this." before a word, is a use of no plain
// name but "this", and it neither makes nor breaks a "this.this.N": so the
// insertions may all come first and the clean-ups after, still name by name.
std::string FieldNames::prefixInOneScan(std::string_view text) const {
    // The \w in the look-ahead stops the match from giving back characters: for "foo(1)" the run
    // "foo" is refused for its "(", and without the \w the shorter "fo" would match instead.
    static const Utils::Regex kUse(R"((?<![\w.])\w+(?![\w(]))");
    std::string out = kUse.replaceAllWith(text, [this](const Utils::Match& m) {
        std::string_view word = m.text();
        return index_.contains(word) ? Utils::Text::concat({"this.", word}) : std::string(word);
    });
    return undoDoubledPrefixes(std::move(out));
}

// Each name is applied to the result of the names before it, so the order counts. With the names
// "this" then "x", "this.x" first becomes "this.this.x" and the clean-up for x turns it back into
// "this.x"; in the other order the doubled prefix would stay.
std::string FieldNames::prefixNameByName(std::string_view text) const {
    std::string out(text);
    for (const Field& field : fields_) {
        std::string prefixed = Utils::Text::concat({"this.", field.name});
        out = field.use->replaceAllWith(out, [&prefixed](const Utils::Match&) { return prefixed; });
        out = Utils::Text::replaceLiteral(out, field.doubled, prefixed);
    }
    return out;
}

std::string FieldNames::undoDoubledPrefixes(std::string text) const {
    if (text.find("this.this.") == std::string::npos)
        return text;
    for (const Field& field : fields_) {
        text = Utils::Text::replaceLiteral(text, field.doubled,
                                           Utils::Text::concat({"this.", field.name}));
    }
    return text;
}

// ---- the rule set -----------------------------------------------------------

std::string run(std::string_view source) {
    // Every field is known before the first line is converted, so a use
    // above its declaration is prefixed too. The first pass keeps only the
    // kinds, not a record per line.
    JavaParser parser;
    std::vector<Kind> kinds;
    FieldNames fields;
    const LinePattern& fieldDecl = JavaSyntax::get().FIELD_DECL_PATTERN;
    JavaParser::forEachPiece(source, [&](std::string_view piece) {
        const Line line = parser.classify(piece);
        kinds.push_back(line.kind);
        if (line.kind == Kind::FIELD_DECL)
            fields.add(fieldDecl.search(line.text)->group(3));
    });

    Core::Scope scope;
    Core::Imports imports;
    RunOutput body(source.size());
    std::size_t index = 0;
    JavaParser::forEachPiece(source, [&](std::string_view piece) {
        // The nth piece is paired with the nth kind, so both walks must split the same source the
        // same way, and index must move on for every piece, imports included.
        const Line line{piece, kinds[index++], JavaParser::leadingSpaces(piece)};
        if (line.kind == Kind::IMPORT) {
            imports.add(line.text);
            return;
        }
        std::optional<std::string> text = convert(line, scope);
        if (!text)
            return;
        // A field declaration is left as "x = null;", a class field in JavaScript; "this.x =
        // null;" is not allowed straight in a class body.
        body.add(line.kind == Kind::FIELD_DECL ? *text : addThisToFields(*text, fields));
    });
    return std::move(body).finish(imports.resolveForJs());
}

std::optional<std::string> convert(const JavaParser::Line& line, Core::Scope& scope) {
    return KindTable::convert<Block>(kRows, line, scope, [&scope](Block block) {
        if (block == Block::Open)
            scope.push();
    });
}

std::string applyAll(std::string_view text) {
    return Core::runChain(expressionChain(), text);
}

std::string applyAllCond(std::string_view text) {
    const Utils::Regex& instanceOf = JavaSyntax::get().INSTANCEOF_TEST;
    return std::string(strip(instanceOf.replaceAll(applyAll(text), "$1 instanceof $2")));
}

std::string cleanParams(std::string_view list) {
    std::string out;
    for (const std::string& name : LineParts::parameterNames(list)) {
        if (!out.empty())
            out.append(", ");
        out.append(name);
    }
    return out;
}

std::string buildAssignments(std::string_view list, std::string_view indent) {
    std::string out;
    for (const std::string& name : LineParts::parameterNames(list)) {
        out.append(Utils::Text::concat({indent, "this.", name, " = ", name, ";\n"}));
    }
    return out;
}

std::string addThisToFields(std::string_view text, const FieldNames& fieldNames) {
    if (fieldNames.empty())
        return std::string(text);
    return fieldNames.prefixUses(text);
}

std::string_view extractInner(std::string_view text, std::string_view marker) {
    return LineParts::extractInner(text, marker);
}

std::optional<Utils::Match> firstMatch(std::string_view text,
                                       std::initializer_list<const Utils::Regex*> patterns) {
    return LineParts::firstMatch(text, patterns);
}

std::string recordForm(std::string_view indent, std::string_view name,
                       std::string_view components) {
    return Utils::Text::concat(
        {indent, "class ", name, " {\n",                                       //
         indent, "  constructor(", cleanParams(components), ") {\n",           //
         buildAssignments(components, Utils::Text::concat({indent, "    "})),  //
         indent, "  }"});
}

// The "{" opens a plain block to pair with the "}" that the source's closing line gives.
std::string synchronizedForm(std::string_view indent, std::string_view lock) {
    return Utils::Text::concat({indent, "// synchronized(", lock, ")\n", indent, "{"});
}

}  // namespace Rules::JavaToJs
