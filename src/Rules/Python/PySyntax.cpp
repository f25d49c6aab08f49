/*
 * Builds Python statements by joining the given texts with fixed pieces. Headers end in a colon
 * and open no brace, so a body belongs to them only through deeper indentation, which the caller
 * supplies.
 */
#include "Rules/Python/PySyntax.h"

#include "Utils/Text.h"

namespace Rules::PySyntax {

std::string varDecl(std::string_view name, std::string_view value) {
    return Utils::Text::concat({name, " = ", value});
}

std::string funcDef(std::string_view name, std::string_view params) {
    return Utils::Text::concat({"def ", name, "(", params, "):"});
}

// The choice depends on whether a parent was given, not on its text: an empty but present parent
// gives "class A():".
std::string classDef(std::string_view name, std::optional<std::string_view> parent) {
    if (!parent)
        return Utils::Text::concat({"class ", name, ":"});
    return Utils::Text::concat({"class ", name, "(", *parent, "):"});
}

std::string ifBlock(std::string_view condition) {
    return Utils::Text::concat({"if ", condition, ":"});
}

std::string elseIfBlock(std::string_view condition) {
    return Utils::Text::concat({"elif ", condition, ":"});
}

std::string forIn(std::string_view variable, std::string_view iterable) {
    return Utils::Text::concat({"for ", variable, " in ", iterable, ":"});
}

// `end` itself is not visited, so a caller that wants it included passes a larger end, such as "n
// + 1".
std::string forRange(std::string_view variable, std::string_view start, std::string_view end) {
    return Utils::Text::concat({"for ", variable, " in range(", start, ", ", end, "):"});
}

std::string whileBlock(std::string_view condition) {
    return Utils::Text::concat({"while ", condition, ":"});
}

std::string ret(std::string_view value) {
    return Utils::Text::concat({"return ", value});
}

std::string log(std::string_view arguments) {
    return Utils::Text::concat({"print(", arguments, ")"});
}

// The import is written with each call, so the print does not depend on an earlier line. Both
// lines need the caller's indentation.
std::string err(std::string_view arguments) {
    return Utils::Text::concat({"import sys\nprint(", arguments, ", file=sys.stderr)"});
}

}  // namespace Rules::PySyntax
