/*
 * Turns Java source into JavaScript in two passes over the same pieces. The first pass records the
 * kind of each piece and collects the declared field names; the second picks a table row by that
 * kind, builds the text from the line's pattern groups and puts "this." before field uses.
 * Expressions inside a line go through one shared chain of rewriting steps. Import lines are held
 * back and come out as a header in front of the body. A scope object travels along, taking local
 * variables and a new frame after each row marked as opening a block.
 */
#include "Rules/JavaScript/JavaToJs.h"

#include "Core/Chain.h"
#include "Core/CollectionOps.h"
#include "Core/Expr.h"
#include "Core/Imports.h"
#include "Core/StringOps.h"
#include "Core/TryCatch.h"
#include "Rules/Java/JavaSyntax.h"
#include "Rules/Java/LineParts.h"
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

// "i <= n" is captured as "= n" and gives {true, "n"}, while "i < n" gives {false, "n"}. The text
// is a view into the group, so it must not outlive the matched line.
Bound splitBound(std::string_view group) {
    std::string_view bound = strip(group);
    if (bound.starts_with('='))
        return {true, strip(bound.substr(1))};
    return {false, bound};
}

// The start is passed on untranslated because FOR_I_PATTERN accepts only digits there; just the
// bound can be an expression.
std::string countUpHeader(std::string_view variable, std::string_view start,
                          std::string_view boundGroup) {
    Bound bound = splitBound(boundGroup);
    if (!bound.inclusive)
        return JsSyntax::forI(variable, start, applyAll(bound.text));
    return JsSyntax::forCounting(variable, start, "<=", applyAll(bound.text), "++");
}

// Here the start can be any expression, so it goes through the chain like the bound. "i = n - 1; i
// >= 0" arrives as "n - 1" and "= 0" and is written with ">=".
std::string countDownHeader(std::string_view variable, std::string_view start,
                            std::string_view boundGroup) {
    Bound bound = splitBound(boundGroup);
    return JsSyntax::forCounting(variable, applyAll(strip(start)), bound.inclusive ? ">=" : ">",
                                 applyAll(bound.text), "--");
}

// ---- the per-kind table ---------------------------------------------------

// A line with the match of its kind's pattern (when the kind has one).
struct Parts {
    // Refers to the line given to convert(), so a Parts must not outlive that call.
    const Line& line;
    std::optional<Utils::Match> match;

    // Needs a match, so only forms whose row names a pattern may call g() or has(). convert()
    // switches to the OTHER row when the pattern misses, which keeps this true.
    std::string_view g(int i) const { return match->group(i); }
    bool has(int i) const { return match->has(i); }
    // The line's indentation followed by `parts`.
    std::string at(std::initializer_list<std::string_view> parts) const {
        // The parts may be views of temporaries such as the result of applyAll. Those live until
        // the calling expression ends, and by then everything has been copied into this string.
        std::string out(line.indent);
        for (std::string_view part : parts)
            out.append(part);
        return out;
    }
};

using Form = std::string (*)(const Parts&, Core::Scope&);

// The table is constexpr, so forms are plain function pointers; a lambda used as a form must not
// capture anything.
struct Row {
    // Read only by the compile-time check below the table, since convert() finds a row by its
    // position.
    Kind kind;
    // The pattern whose groups the form reads; none for forms that need no
    // part of the line or take their parts themselves.
    const Utils::Regex JavaSyntax::*pattern;
    bool opensBlock;  // pushes a scope frame
    Form form;        // none: the line is dropped
};

// Leading blanks are stripped before the chain runs and come back through at(), so the indentation
// is not written twice. This is also the fallback for lines that miss their pattern, and it reads
// only the line, never the match.
std::string asOther(const Parts& p, Core::Scope&) {
    return p.at({Utils::Text::stripTrailing(applyAll(strip(p.line.text)))});
}

// Picks the declaration form itself because one row can name only one pattern and VAR_DECL has
// three.
std::string localDeclaration(const Parts& p, Core::Scope& scope) {
    const JavaSyntax& s = JavaSyntax::get();
    auto m = firstMatch(p.line.text, {&s.VAR_DECL_PRIMITIVE_PATTERN, &s.VAR_DECL_OBJECT_PATTERN,
                                      &s.VAR_DECL_VAR_PATTERN});
    // With no pattern in the row, convert() cannot notice a line that fits none of the forms, so
    // the miss is handled here.
    if (!m)
        return asOther(p, scope);
    // Counting from the last group serves forms with three and four groups alike. "int n = 5;" has
    // the name in group 2 and the value in 3; "Foo a = b;" has the type in 2, the name in 3 and
    // the value in 4.
    std::string_view name = m->group(m->groupCount() - 1);
    std::string text = p.at({JsSyntax::varDecl(name, applyAll(m->group(m->groupCount())))});
    scope.declare(name, "var");
    return text;
}

using S = JavaSyntax;
using Scope = Core::Scope;

// One row per kind, in the order of Kind.
constexpr Row kRows[] = {
    {Kind::PACKAGE, nullptr, false, nullptr},
    // The run hands imports to Imports instead; on its own such a line is
    // treated like any line no rule claims.
    {Kind::IMPORT, nullptr, false, asOther},
    {Kind::ANNOTATION, nullptr, false, nullptr},
    {Kind::CLASS_DEF, &S::CLASS_DEF_PATTERN, true,
     [](const Parts& p, Scope&) {
         // Modifiers and the implements list are dropped: "public class A extends B implements C
         // {" becomes "class A extends B {".
         return p.at({"class ", p.g(2), p.has(3) ? " extends " : "", p.g(3), " {"});
     }},
    {Kind::INTERFACE_DEF, &S::INTERFACE_DEF_PATTERN, false,
     [](const Parts& p, Scope&) {
         return p.at({"// interface ", p.g(2)});
     }},
    {Kind::ENUM_DEF, &S::ENUM_DEF_PATTERN, false,
     [](const Parts& p, Scope&) {
         return p.at({"const ", p.g(2), " = Object.freeze({"});
     }},
    {Kind::RECORD_DEF, &S::RECORD_DEF_PATTERN, true,
     [](const Parts& p, Scope&) { return recordForm(p.line.indent, p.g(2), p.g(3)); }},
    {Kind::METHOD_DEF, &S::METHOD_DEF_PATTERN, true,
     [](const Parts& p, Scope&) {
         // Only the method name and the parameter names survive: "public int sum(int a, int b) {"
         // becomes "sum(a, b) {".
         return p.at({p.g(3), "(", cleanParams(p.g(4)), ") {"});
     }},
    {Kind::MAIN_DEF, nullptr, true, [](const Parts& p, Scope&) { return p.at({"main(args) {"}); }},
    {Kind::VAR_DECL, nullptr, false, localDeclaration},
    {Kind::FIELD_DECL, &S::FIELD_DECL_PATTERN, false,
     [](const Parts& p, Scope&) {
         // The pattern accepts no initial value, so there is none to carry over: "private int
         // count;" becomes "count = null;".
         return p.at({p.g(3), " = null;"});
     }},
    {Kind::SYSOUT, nullptr, false,
     [](const Parts& p, Scope&) {
         // The marker stops before "ln" so that it fits print and println; extractInner then looks
         // ahead for the parenthesis.
         return p.at({JsSyntax::log(applyAll(extractInner(p.line.text, "System.out.print")))});
     }},
    {Kind::SYSERR, nullptr, false,
     [](const Parts& p, Scope&) {
         return p.at({JsSyntax::err(applyAll(extractInner(p.line.text, "System.err.print")))});
     }},
    {Kind::IF, &S::IF_PATTERN, true,
     [](const Parts& p, Scope&) { return p.at({JsSyntax::ifBlock(applyAllCond(p.g(2)))}); }},
    {Kind::ELSE_IF, &S::ELSE_IF_PATTERN, false,
     [](const Parts& p, Scope&) { return p.at({JsSyntax::elseIfBlock(applyAllCond(p.g(2)))}); }},
    {Kind::ELSE, nullptr, false, [](const Parts& p, Scope&) { return p.at({"} else {"}); }},
    {Kind::FOR_EACH, &S::FOR_EACH_PATTERN, true,
     [](const Parts& p, Scope&) {
         return p.at({JsSyntax::forOf(p.g(2), applyAll(strip(p.g(3))))});
     }},
    {Kind::FOR_I, &S::FOR_I_PATTERN, true,
     [](const Parts& p, Scope&) { return p.at({countUpHeader(p.g(2), p.g(3), p.g(4))}); }},
    {Kind::FOR_I_DOWN, &S::FOR_I_DOWN_PATTERN, true,
     [](const Parts& p, Scope&) { return p.at({countDownHeader(p.g(2), p.g(3), p.g(4))}); }},
    {Kind::WHILE, &S::WHILE_PATTERN, true,
     [](const Parts& p, Scope&) { return p.at({JsSyntax::whileBlock(applyAllCond(p.g(2)))}); }},
    {Kind::DO_WHILE, nullptr, true, [](const Parts& p, Scope&) { return p.at({"do {"}); }},
    {Kind::DO_WHILE_END, &S::DO_WHILE_END_PATTERN, false,
     [](const Parts& p, Scope&) {
         return p.at({"} while (", applyAllCond(p.g(2)), ");"});
     }},
    {Kind::SWITCH, &S::SWITCH_PATTERN, false,
     [](const Parts& p, Scope&) {
         return p.at({"switch (", applyAll(p.g(2)), ") {"});
     }},
    {Kind::CASE, &S::CASE_PATTERN, false,
     [](const Parts& p, Scope&) {
         // The label is copied as written, whereas the selector of the switch goes through the
         // expression chain.
         return p.at({"case ", p.g(2), ":"});
     }},
    {Kind::DEFAULT_CASE, nullptr, false, [](const Parts& p, Scope&) { return p.at({"default:"}); }},
    {Kind::BREAK, nullptr, false, [](const Parts& p, Scope&) { return p.at({"break;"}); }},
    {Kind::CONTINUE, nullptr, false, [](const Parts& p, Scope&) { return p.at({"continue;"}); }},
    {Kind::TRY, nullptr, true, [](const Parts& p, Scope&) { return p.at({"try {"}); }},
    {Kind::CATCH, &S::CATCH_PATTERN, false,
     [](const Parts& p, Scope&) {
         // A JavaScript catch clause binds a variable without a type, so the exception type is
         // left out: "} catch (IOException e) {" becomes "} catch (e) {".
         return p.at({"} catch (", p.g(3), ") {"});
     }},
    {Kind::FINALLY, nullptr, true, [](const Parts& p, Scope&) { return p.at({"} finally {"}); }},
    {Kind::THROW, nullptr, false,
     [](const Parts& p, Scope&) { return p.at({strip(Core::TryCatch::toJs(p.line.text))}); }},
    {Kind::RETURN, &S::RETURN_PATTERN, false,
     [](const Parts& p, Scope&) { return p.at({JsSyntax::ret(applyAll(p.g(2)))}); }},
    {Kind::RETURN_VOID, nullptr, false, [](const Parts& p, Scope&) { return p.at({"return;"}); }},
    {Kind::SUPER_CALL, &S::SUPER_CALL_PATTERN, false,
     [](const Parts& p, Scope&) {
         return p.at({"super(", applyAll(p.g(2)), ");"});
     }},
    {Kind::SUPER_METHOD, nullptr, false, asOther},  // never assigned by the classifier
    {Kind::STATIC_INIT, nullptr, false,
     [](const Parts& p, Scope&) { return p.at({"// static initializer"}); }},
    {Kind::SYNCHRONIZED, &S::SYNCHRONIZED_PATTERN, false,
     [](const Parts& p, Scope&) { return synchronizedForm(p.line.indent, p.g(2)); }},
    {Kind::CLOSE_CURLY, nullptr, false, [](const Parts& p, Scope&) { return p.at({"}"}); }},
    {Kind::COMMENT, nullptr, false,
     [](const Parts& p, Scope&) { return std::string(p.line.text); }},
    {Kind::BLANK, nullptr, false, [](const Parts&, Scope&) { return std::string(); }},
    {Kind::OTHER, nullptr, false, asOther},
};

// convert() indexes kRows by kind without a range check, and this test is what makes that valid: a
// missing or misplaced row stops the build. The size is compared with Kind::OTHER, so OTHER has to
// stay the last kind.
constexpr bool rowsFollowKinds() {
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        if (static_cast<std::size_t>(kRows[i].kind) != i)
            return false;
    }
    return std::size(kRows) == static_cast<std::size_t>(Kind::OTHER) + 1;
}
static_assert(rowsFollowKinds(), "one row per line kind, in the order of Kind");

// ---- the expression pass --------------------------------------------------

Core::Step literal(std::string from, std::string to) {
    // The closure owns both strings, because the step is kept in a static chain long after this
    // call has returned.
    return Core::Step::whole([from = std::move(from), to = std::move(to)](std::string_view text) {
        return Utils::Text::replaceLiteral(text, from, to);
    });
}

const std::vector<Core::Step>& expressionChain() {
    static const std::vector<Core::Step> chain = [] {
        // Fetching the patterns inside the initialiser means they are constructed before the chain
        // and destroyed after it, so a step can refer to them throughout its life.
        const JavaSyntax& s = JavaSyntax::get();
        // The cast step also removes the blanks after the cast, so "(int) x" becomes "x". A method
        // reference is bound to its receiver because a JavaScript method taken off its object
        // loses "this": "a::go" becomes "a.go.bind(a)".
        return std::vector<Core::Step>{
            Core::Step::whole([](std::string_view t) { return Core::StringOps::toJs(t); }),
            Core::Step::whole([](std::string_view t) { return Core::CollectionOps::toJs(t); }),
            Core::Step::whole([](std::string_view t) { return Core::Expr::toJs(t); }),
            Core::Step::replace(s.PRIMITIVE_CAST, ""),
            Core::Step::replace(s.INSTANCEOF_TEST, "$1 instanceof $2"),
            Core::Step::replace(s.LAMBDA_ARROW, "($1) => {$2}"),
            Core::Step::replace(s.METHOD_REF, "$1.$2.bind($1)"),
            literal(".getMessage()", ".message"),
            literal(".getCause()", ".cause"),
            literal(".getClass().getName()", ".constructor.name"),
        };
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
    // A repeated name changes nothing, so fields_ holds each name once, in the order of first
    // appearance.
    if (!index_.emplace(name).second)
        return;
    static const Utils::Regex kWord(R"(\w+)");
    fields_.push_back({std::string(name), Utils::Text::concat({"this.this.", name}), nullptr});
    // One name can end the single-scan mode for the whole set, and it never comes back. "this"
    // would find itself again in the inserted "this.", and a name with a character outside \w,
    // such as "a$b", is not one word run.
    if (oneScan_ && (name == "this" || !kWord.matchesWhole(name)))
        oneScan_ = false;
    // The call also compiles patterns for names added while one scan was still enough.
    if (!oneScan_)
        compileUsePatterns();
}

void FieldNames::compileUsePatterns() {
    for (Field& field : fields_) {
        if (field.use)
            continue;
        // The look-arounds keep longer words, members of other objects and calls untouched. For
        // "count", the text "count + other.count + count()" becomes "this.count + other.count +
        // count()". Quoting makes characters such as "$" literal.
        field.use = std::make_unique<Utils::Regex>(Utils::Text::concat(
            {R"((?<![\w.]))", Utils::Regex::quote(field.name), R"((?![\w(]))"}));
    }
}

// The name-by-name way needs a compiled use pattern in every field, which add() ensures as soon as
// oneScan_ is false.
std::string FieldNames::prefixUses(std::string_view text) const {
    return oneScan_ ? prefixInOneScan(text) : prefixNameByName(text);
}

// A use of a plain-word name is a whole word run not preceded by "." and
// not followed by "(", so one scan over such runs finds the uses of every
// name at once. What it inserts, "this." before a word, is a use of no plain
// name but "this", and it neither makes nor breaks a "this.this.N": so the
// insertions may all come first and the clean-ups after, still name by name.
std::string FieldNames::prefixInOneScan(std::string_view text) const {
    // The \w in the look-ahead stops backtracking into a word: without it, "count(" would still
    // match as "coun", because the next character is "t" and not "(".
    static const Utils::Regex kUse(R"((?<![\w.])\w+(?![\w(]))");
    std::string out = kUse.replaceAllWith(text, [this](const Utils::Match& m) {
        std::string_view word = m.text();
        return index_.contains(word) ? Utils::Text::concat({"this.", word}) : std::string(word);
    });
    return undoDoubledPrefixes(std::move(out));
}

std::string FieldNames::prefixNameByName(std::string_view text) const {
    std::string out(text);
    for (const Field& field : fields_) {
        std::string prefixed = Utils::Text::concat({"this.", field.name});
        // The replacement is given as a function because a replacement string has "$1" read as a
        // group, and these names may contain "$".
        out = field.use->replaceAllWith(out, [&prefixed](const Utils::Match&) { return prefixed; });
        out = Utils::Text::replaceLiteral(out, field.doubled, prefixed);
    }
    return out;
}

std::string FieldNames::undoDoubledPrefixes(std::string text) const {
    // Each doubled form starts with "this.this.", so when that is absent no name can match and the
    // loop is skipped.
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
    // Holds one entry per piece, in source order, including pieces that later produce no output.
    std::vector<Kind> kinds;
    FieldNames fields;
    const Utils::Regex& fieldDecl = JavaSyntax::get().FIELD_DECL_PATTERN;
    JavaParser::forEachPiece(source, [&](std::string_view piece) {
        const Line line = parser.classify(piece);
        kinds.push_back(line.kind);
        // The match is used unchecked because the classification table assigns FIELD_DECL only
        // through this same pattern.
        if (line.kind == Kind::FIELD_DECL)
            fields.add(fieldDecl.search(line.text)->group(3));
    });

    Core::Scope scope;
    Core::Imports imports;
    LineParts::Output body(source.size());
    std::size_t index = 0;
    JavaParser::forEachPiece(source, [&](std::string_view piece) {
        // The index advances before any early return, so imports and dropped lines do not shift
        // the kinds of the lines after them.
        const Line line{piece, kinds[index++], JavaParser::leadingSpaces(piece)};
        // Imports must be caught before convert(), whose IMPORT row would leave the line in the
        // body as unknown code.
        if (line.kind == Kind::IMPORT) {
            imports.add(line.text);
            return;
        }
        std::optional<std::string> text = convert(line, scope);
        // No value means that the line disappears, as for packages and annotations. A blank line
        // gives an empty string instead and keeps its place.
        if (!text)
            return;
        // A declaration must keep its bare name, since "this.count = null;" is not valid directly
        // in a JavaScript class body.
        body.add(line.kind == Kind::FIELD_DECL ? *text : addThisToFields(*text, fields));
    });
    return std::move(body).finish(imports.resolveForJs());
}

std::optional<std::string> convert(const JavaParser::Line& line, Core::Scope& scope) {
    // A pointer, so that a line missing its pattern can be moved to the OTHER row, which needs no
    // match and opens no block.
    const Row* row = &kRows[static_cast<std::size_t>(line.kind)];
    Parts parts{line, std::nullopt};
    if (row->pattern) {
        parts.match = (JavaSyntax::get().*row->pattern).search(line.text);
        // Only a line not made by the classifier can miss its kind's
        // pattern; like the Python rule set, treat it as an unknown line.
        if (!parts.match)
            row = &kRows[static_cast<std::size_t>(Kind::OTHER)];
    }
    if (!row->form)
        return std::nullopt;
    std::string text = row->form(parts, scope);
    // The frame is pushed after the form has run, so a block's header line is still converted in
    // the enclosing scope.
    if (row->opensBlock)
        scope.push();
    return text;
}

std::string applyAll(std::string_view text) {
    return Core::runChain(expressionChain(), text);
}

std::string applyAllCond(std::string_view text) {
    const Utils::Regex& instanceOf = JavaSyntax::get().INSTANCEOF_TEST;
    // The condition patterns capture blanks inside the parentheses, so "if ( a > b ) {" yields " a
    // > b " and needs the strip. The view is copied into a string before the temporary behind it
    // ends.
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

// Each assignment ends with its own line break, so recordForm can put its closing brace straight
// after the result; a blank list gives an empty string.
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
    // The result is a view into `text` and is valid only as long as that text is.
    return LineParts::extractInner(text, marker);
}

std::optional<Utils::Match> firstMatch(std::string_view text,
                                       std::initializer_list<const Utils::Regex*> patterns) {
    return LineParts::firstMatch(text, patterns);
}

// Gives several lines as one text. Only the constructor is closed here; the class stays open for
// the record's own closing brace. "record P(int x)" gives a constructor taking x with the single
// assignment "this.x = x;".
std::string recordForm(std::string_view indent, std::string_view name,
                       std::string_view components) {
    return Utils::Text::concat(
        {indent, "class ", name, " {\n",                                       //
         indent, "  constructor(", cleanParams(components), ") {\n",           //
         buildAssignments(components, Utils::Text::concat({indent, "    "})),  //
         indent, "  }"});
}

// The lock survives only as a comment, and the bare "{" is there to pair with the closing brace of
// the Java block.
std::string synchronizedForm(std::string_view indent, std::string_view lock) {
    return Utils::Text::concat({indent, "// synchronized(", lock, ")\n", indent, "{"});
}

}  // namespace Rules::JavaToJs
