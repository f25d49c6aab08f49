#include "Rules/Java/KindTable.h"

#include "Rules/Java/LineParts.h"

namespace Rules::KindTable {

std::optional<Declaration> declaration(const Parts& parts) {
    const JavaSyntax& s = JavaSyntax::get();
    auto match = LineParts::firstMatch(
        parts.line.text,
        {&s.VAR_DECL_PRIMITIVE_PATTERN, &s.VAR_DECL_OBJECT_PATTERN, &s.VAR_DECL_VAR_PATTERN});
    if (!match)
        return std::nullopt;
    // The object form has one group more, the type, before the name.
    const int last = match->groupCount();
    Declaration found{match->group(last - 1), match->group(last)};
    parts.scope.declare(found.name, "var");
    return found;
}

}  // namespace Rules::KindTable
