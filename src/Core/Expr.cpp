#include "Core/Expr.h"

#include "Core/Chain.h"
#include "Utils/Regex.h"
#include "Utils/Text.h"

#include <array>
#include <span>
#include <utility>
#include <vector>

namespace Core::Expr {
namespace {

using Utils::Match;

using Row = std::pair<std::string_view, std::string_view>;

constexpr std::array<Row, 14> MATH_TO_PY{{
    {"abs", "abs("},
    {"ceil", "math.ceil("},
    {"floor", "math.floor("},
    {"round", "round("},
    {"sqrt", "math.sqrt("},
    {"pow", "math.pow("},
    {"min", "min("},
    {"max", "max("},
    {"log", "math.log("},
    {"sin", "math.sin("},
    {"cos", "math.cos("},
    {"tan", "math.tan("},
    {"PI", "math.pi"},
    {"E", "math.e"},
}};

// Collections operations in JavaScript: what stands before and after the
// stripped argument text.
struct Wrap {
    std::string_view op;
    std::string_view before;
    std::string_view after;
};

constexpr std::array<Wrap, 4> COLLECTION_TO_JS{{
    {"sort", "", ".sort()"},
    {"reverse", "", ".reverse()"},
    {"min", "Math.min(...", ")"},
    {"max", "Math.max(...", ")"},
}};

std::string stripped(std::string_view text) {
    return std::string(Utils::Text::strip(text));
}

std::string withoutFinalSemicolon(std::string_view text) {
    if (!text.empty() && text.back() == ';')
        text.remove_suffix(1);
    return std::string(text);
}

// A cast step opens a call at every cast and closes it once, at the end of
// the text (before a final ";"): the operand is taken to run to the end.
std::string closeCastCall(std::string text, std::size_t casts) {
    if (casts == 0)
        return text;
    if (text.ends_with(';')) {
        text.back() = ')';
        text += ';';
    } else {
        text += ')';
    }
    return text;
}

constexpr Replacement castCall(std::string_view opener) {
    return templateThen(opener, closeCastCall);
}

// The first "%" directly followed by "s", "d" or "f" (what "%[sdf]" finds).
std::size_t findPlaceholder(std::string_view text) {
    for (std::size_t at = text.find('%'); at != std::string_view::npos;
         at = text.find('%', at + 1)) {
        if (at + 1 < text.size() &&
            (text[at + 1] == 's' || text[at + 1] == 'd' || text[at + 1] == 'f'))
            return at;
    }
    return std::string_view::npos;
}

// Math members by mathToPy; a call opener also takes the "(" right after
// the member, so the call keeps a single opening parenthesis. The pattern
// takes that "(" as an optional group 2: a "(" can never begin another
// member, so the scan goes on exactly where it would without it.
std::string mathMember(const Match& m) {
    std::string replacement = mathToPy(m.group(1));
    if (m.has(2) && !replacement.ends_with('('))
        replacement.push_back('(');
    return replacement;
}

std::string formatJs(const Match& m) {
    return fmtToTemplateLiteral(m.group(1), m.group(2));
}

std::string formatPy(const Match& m) {
    return fmtToPyFormat(m.group(1), m.group(2));
}

std::string collectionsJs(const Match& m) {
    return collectionToJs(m.group(1), m.group(2));
}

constexpr std::string_view INT_CAST = R"(\((?:int|long|short|byte)\)\s*)";

// The rules in the order they run, each target's side by side.
std::span<const TwinRule> rules() {
    static const TwinRule table[] = {
        {"STRIP", wholeText(stripped), wholeText(stripped)},
        {"FORMAT_CALL", R"re(String\.format\("([^"]+)"\s*,([^)]+)\))re", computedBy(formatJs),
         computedBy(formatPy)},
        {"INT_CAST_CALL", INT_CAST, castCall("Math.trunc("), castCall("int(")},
        // The opener inserted above can form a new cast with the text after it.
        {"INT_CAST", INT_CAST, {""}, {""}},
        {"FLOAT_CAST", R"(\((?:float|double)\)\s*)", {""}, castCall("float(")},
        {"STRING_CAST", R"(\(String\)\s*)", castCall("String("), castCall("str(")},
        {"MATH_MEMBER_AND_PAREN",
         R"(Math\.(abs|ceil|floor|round|sqrt|pow|min|max|PI|E|log|sin|cos|tan)(\()?)", NONE,
         computedBy(mathMember)},
        {"ARRAYS_SORT", R"(Arrays\.sort\(([^)]+)\))", {"$1.sort()"}, {"sorted($1)"}},
        {"COLLECTIONS_CALL", R"(Collections\.(sort|reverse|shuffle|min|max)\(([^)]+)\))",
         computedBy(collectionsJs), NONE},
        {"SIZE_CALL", R"((\w+)\.size\(\))", {"$1.length"}, {"len($1)"}},
        {"EQ_NULL", R"((\w+)\s*==\s*null)", {"$1 === null"}, {"$1 is None"}},
        {"NE_NULL", R"((\w+)\s*!=\s*null)", {"$1 !== null"}, {"$1 is not None"}},
        // Python's operators and literals, wherever they stand.
        {"AND", NONE, literal("&&", "and")},
        {"OR", NONE, literal("||", "or")},
        {"DOUBLE_NOT", NONE, literal("!!", "")},
        {"TRUE", NONE, literal("true", "True")},
        {"FALSE", NONE, literal("false", "False")},
        {"NULL", NONE, literal("null", "None")},
        {"FINAL_SEMICOLON", wholeText(withoutFinalSemicolon), wholeText(withoutFinalSemicolon)},
        {"STRIP_AGAIN", wholeText(stripped), wholeText(stripped)},
    };
    return table;
}

}  // namespace

std::string toJs(std::string_view text) {
    return runTwinChain<rules, Target::JavaScript>(text);
}

std::string toPy(std::string_view text) {
    return runTwinChain<rules, Target::Python>(text);
}

std::string fmtToTemplateLiteral(std::string_view fmt, std::string_view args) {
    const std::vector<std::string_view> pieces = Utils::Text::split(args, ',');
    std::size_t next = 0;
    std::string out = "`";
    // A piece put in for a placeholder may itself hold placeholders, which
    // the next pieces fill before the text after it goes on. Walking the text
    // once, with the text that follows each open insertion on a stack, gives
    // what searching the whole text again after every insertion would give,
    // in linear time.
    std::vector<std::string_view> after;
    std::string_view current = fmt;
    while (true) {
        std::size_t at = findPlaceholder(current);
        if (at == std::string_view::npos) {
            out.append(current);
            if (after.empty())
                break;
            out.push_back('}');
            current = after.back();
            after.pop_back();
            continue;
        }
        out.append(current.substr(0, at)).append("${");
        after.push_back(current.substr(at + 2));
        current = next < pieces.size() ? Utils::Text::strip(pieces[next++]) : "?";
    }
    out.push_back('`');
    return out;
}

std::string fmtToPyFormat(std::string_view fmt, std::string_view args) {
    std::string text = Utils::Text::replaceLiteral(fmt, "%s", "{}");
    text = Utils::Text::replaceLiteral(text, "%d", "{}");
    text = Utils::Text::replaceLiteral(text, "%f", "{}");
    std::string out = "\"" + text + "\".format(";
    out.append(Utils::Text::strip(args)).append(")");
    return out;
}

std::string collectionToJs(std::string_view op, std::string_view args) {
    const std::string_view a = Utils::Text::strip(args);
    std::string out;
    for (const Wrap& row : COLLECTION_TO_JS) {
        if (row.op == op)
            return out.append(row.before).append(a).append(row.after);
    }
    return out.append(a).append(".").append(op).append("()");
}

std::string mathToPy(std::string_view member) {
    for (const Row& row : MATH_TO_PY) {
        if (row.first == member)
            return std::string(row.second);
    }
    return "math." + std::string(member) + "(";
}

}  // namespace Core::Expr
