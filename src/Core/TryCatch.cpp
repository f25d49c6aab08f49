/*
 * Turns one line of exception handling into its JavaScript or Python shape. Both public calls go
 * to `rewrite`, which tries the shared patterns in a fixed order and hands the first match to the
 * `Forms` table of the target. For try and finally the table holds a template; for catch and the
 * throws it holds functions that build the line from the captured groups. Nothing is remembered
 * from one line to the next.
 */
#include "Core/TryCatch.h"

#include "Core/ExceptionMap.h"
#include "Utils/Regex.h"
#include "Utils/Text.h"

namespace Core::TryCatch {
namespace {

using Utils::Match;
using Utils::Regex;

struct Patterns {
    Regex TRY_LINE{R"(^(\s*)try\s*\{?)"};
    Regex CATCH_LINE{R"(^(\s*)\}?\s*catch\s*\(\s*([\w]+)\s+(\w+)\s*\)\s*\{?)"};
    Regex FINALLY_LINE{R"(^(\s*)\}?\s*finally\s*\{?)"};
    Regex THROW_NEW_LINE{R"(^(\s*)throw\s+new\s+(\w+)\s*\(([^)]*)\)\s*;)"};
    Regex RETHROW_LINE{R"(^(\s*)throw\s+(\w+)\s*;)"};

    // The patterns are compiled at the first call and then reused for every line.
    static const Patterns& get() {
        static const Patterns patterns;
        return patterns;
    }
};

// What one target makes of each form; the patterns are shared.
struct Forms {
    std::string_view tryTemplate;
    std::string_view finallyTemplate;
    std::string (*caught)(const Match&);
    std::string (*thrownNew)(const Match&);
    std::string (*rethrown)(const Match&);
};

constexpr Forms JS_FORMS{
    "$1try {",
    "$1} finally {",
    [](const Match& m) {
        // JavaScript's catch names no class, so group 2 is left out: "} catch (IOException e) {"
        // becomes "} catch (e) {".
        return Utils::Text::concat({m.group(1), "} catch (", m.group(3), ") {"});
    },
    [](const Match& m) {
        return Utils::Text::concat(
            {m.group(1), "throw new ", ExceptionMap::toJs(m.group(2)), "(", m.group(3), ");"});
    },
    [](const Match& m) {
        return Utils::Text::concat({m.group(1), "throw ", m.group(2), ";"});
    },
};

// Group 1 ends before an optional closing brace, so that brace disappears while the indentation
// stays: "  } finally {" becomes "  finally:".
constexpr Forms PY_FORMS{
    "$1try:",
    "$1finally:",
    [](const Match& m) {
        return Utils::Text::concat(
            {m.group(1), "except ", ExceptionMap::toPy(m.group(2)), " as ", m.group(3), ":"});
    },
    [](const Match& m) {
        return Utils::Text::concat(
            {m.group(1), "raise ", ExceptionMap::toPy(m.group(2)), "(", m.group(3), ")"});
    },
    [](const Match& m) {
        return Utils::Text::concat({m.group(1), "raise ", m.group(2)});
    },
};

std::string rewrite(std::string_view line, const Forms& forms) {
    const Patterns& p = Patterns::get();
    // The pattern alone would also fit the start of "tryAgain();", hence the whole match.
    if (p.TRY_LINE.matchesWhole(line))
        return p.TRY_LINE.replaceAll(line, forms.tryTemplate);
    if (auto m = p.CATCH_LINE.search(line))
        return forms.caught(*m);
    if (p.FINALLY_LINE.found(line))
        return p.FINALLY_LINE.replaceAll(line, forms.finallyTemplate);
    if (auto m = p.THROW_NEW_LINE.search(line))
        return forms.thrownNew(*m);
    if (auto m = p.RETHROW_LINE.search(line))
        return forms.rethrown(*m);
    return std::string(line);
}

}  // namespace

std::string toJs(std::string_view line) {
    return rewrite(line, JS_FORMS);
}

std::string toPy(std::string_view line) {
    return rewrite(line, PY_FORMS);
}

}  // namespace Core::TryCatch
