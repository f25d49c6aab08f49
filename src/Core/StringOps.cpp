/*
 * Rewrites Java string operations by running a list of regex rules over the text, each rule
 * carrying a JavaScript and a Python replacement. Most rules are fixed patterns; the last one
 * catches general method calls and computes its replacement through the same mapping functions
 * that callers can use directly. Those pick a template for the method and fill in the receiver,
 * name and arguments.
 */
#include "Core/StringOps.h"

#include "Core/Chain.h"
#include "Utils/Regex.h"

#include <algorithm>
#include <span>
#include <vector>

namespace Core::StringOps {
namespace {

// The group numbers follow the METHOD_CALL pattern: receiver, method, arguments. A capturing group
// added there would shift them. The third is empty for a call such as "s.trim()".
std::string methodCallJs(const Utils::Match& m) {
    return mapMethodJs(m.group(1), m.group(2), m.group(3));
}

std::string methodCallPy(const Utils::Match& m) {
    return mapMethodPy(m.group(1), m.group(2), m.group(3));
}

// The rules in the order they run. Argument groups end at the first ")", so
// a nested call is cut there and its rest follows the replacement as it was.
std::span<const TwinRule> rules() {
    // The table is static because the returned span only points into it. In
    // "Integer.parseInt(s.trim())" the PARSE_INT group is "s.trim(", and the ")" left over closes
    // the result again: "parseInt(s.trim())". The CHAR_AT and SUBSTRING rules want digits, so
    // "s.charAt(i)" is left to METHOD_CALL.
    static const TwinRule table[] = {
        {"PARSE_INT", R"(Integer\.parseInt\(([^)]+)\))", {"parseInt($1)"}, {"int($1)"}},
        {"PARSE_DOUBLE", R"(Double\.parseDouble\(([^)]+)\))", {"parseFloat($1)"}, {"float($1)"}},
        {"PARSE_LONG", R"(Long\.parseLong\(([^)]+)\))", {"parseInt($1)"}, {"int($1)"}},
        {"INTEGER_TO_STRING", R"(Integer\.toString\(([^)]+)\))", {"String($1)"}, {"str($1)"}},
        {"STRING_VALUE_OF", R"(String\.valueOf\(([^)]+)\))", {"String($1)"}, {"str($1)"}},
        {"CHAR_AT", R"((\w+)\.charAt\((\d+)\))", {"$1[$2]"}, {"$1[$2]"}},
        {"SUBSTRING_RANGE",
         R"((\w+)\.substring\((\d+),\s*(\d+)\))",
         {"$1.slice($2, $3)"},
         {"$1[$2:$3]"}},
        {"SUBSTRING_FROM", R"((\w+)\.substring\((\d+)\))", {"$1.slice($2)"}, {"$1[$2:]"}},
        {"METHOD_CALL",
         R"((\w+)\.(length|toUpperCase|toLowerCase|trim|strip|isEmpty|isBlank|contains|startsWith|endsWith|replace|replaceAll|substring|split|indexOf|lastIndexOf|charAt|equals|equalsIgnoreCase|compareTo|concat|valueOf|join|format|matches|toCharArray)\(([^)]*)\))",
         computedBy(methodCallJs), computedBy(methodCallPy)},
    };
    return table;
}

// A method's two forms, in which "{R}", "{M}" and "{A}" stand for the
// receiver, the method name and the argument text.
struct MethodForms {
    std::string_view method;
    std::string_view js;
    std::string_view py;
};

// A method needs both a row here and a place in the METHOD_CALL pattern to be rewritten within a
// text. Names that only the pattern has, such as "compareTo" or "format", get UNCHANGED_CALL.
constexpr MethodForms METHODS[] = {
    {"length", "{R}.length", "len({R})"},
    {"toUpperCase", "{R}.toUpperCase()", "{R}.upper()"},
    {"toLowerCase", "{R}.toLowerCase()", "{R}.lower()"},
    {"trim", "{R}.trim()", "{R}.strip()"},
    {"strip", "{R}.trim()", "{R}.strip()"},
    {"isEmpty", "{R}.length === 0", "len({R}) == 0"},
    {"isBlank", "{R}.length === 0", "len({R}) == 0"},
    {"contains", "{R}.includes({A})", "{A} in {R}"},
    {"startsWith", "{R}.startsWith({A})", "{R}.startswith({A})"},
    {"endsWith", "{R}.endsWith({A})", "{R}.endswith({A})"},
    {"replace", "{R}.replace({A})", "{R}.replace({A})"},
    {"replaceAll", "{R}.replaceAll({A})", "import re; re.sub({A}, {R})"},
    {"split", "{R}.split({A})", "{R}.split({A})"},
    {"indexOf", "{R}.indexOf({A})", "{R}.find({A})"},
    {"lastIndexOf", "{R}.lastIndexOf({A})", "{R}.rfind({A})"},
    {"equals", "{R} === {A}", "{R} == {A}"},
    {"equalsIgnoreCase", "{R}.toLowerCase() === {A}.toLowerCase()", "{R}.lower() == {A}.lower()"},
    {"concat", "{R} + {A}", "{R} + {A}"},
    {"matches", "new RegExp({A}).test({R})", "import re; bool(re.fullmatch({A}, {R}))"},
};

// Every other method keeps its call as it was.
constexpr MethodForms UNCHANGED_CALL = {"", "{R}.{M}({A})", "{R}.{M}({A})"};

// The reference returned points to static data, so it stays valid after the call.
const MethodForms& formsOf(std::string_view method) {
    const auto* found = std::find_if(std::begin(METHODS), std::end(METHODS),
                                     [&](const MethodForms& f) { return f.method == method; });
    return found == std::end(METHODS) ? UNCHANGED_CALL : *found;
}

// `form` with its placeholders filled in; the inserted texts are not read
// again, so braces or "$" in them stay as they are.
std::string fill(std::string_view form, std::string_view r, std::string_view m,
                 std::string_view a) {
    std::string out;
    out.reserve(form.size() + r.size() + m.size() + 2 * a.size());
    for (std::size_t i = 0; i < form.size(); ++i) {
        // The bound on i + 2 keeps the look-ahead inside the form; a brace that opens no known
        // placeholder is copied as an ordinary character.
        if (form[i] == '{' && i + 2 < form.size() && form[i + 2] == '}') {
            char slot = form[i + 1];
            if (slot == 'R' || slot == 'M' || slot == 'A') {
                out.append(slot == 'R' ? r : slot == 'M' ? m : a);
                // This moves to the closing brace, and the loop's own step passes it.
                i += 2;
                continue;
            }
        }
        out.push_back(form[i]);
    }
    return out;
}

}  // namespace

std::string toJs(std::string_view text) {
    // The template argument selects which half of each rule applies: "s.substring(1, 3)" becomes
    // "s.slice(1, 3)" here and "s[1:3]" in toPy.
    return runTwinChain<rules, Target::JavaScript>(text);
}

std::string toPy(std::string_view text) {
    return runTwinChain<rules, Target::Python>(text);
}

std::string mapMethodJs(std::string_view receiver, std::string_view method, std::string_view args) {
    return fill(formsOf(method).js, receiver, method, args);
}

std::string mapMethodPy(std::string_view receiver, std::string_view method, std::string_view args) {
    // The form decides where each part goes, so the order may change: "s", "contains" and "x" give
    // "x in s".
    return fill(formsOf(method).py, receiver, method, args);
}

}  // namespace Core::StringOps
