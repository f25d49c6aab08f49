#include "Rules/Python/PySyntax.h"

#include <initializer_list>

namespace Rules::PySyntax {

namespace {

// Joins the pieces into one new string.
std::string cat(std::initializer_list<std::string_view> pieces) {
    std::string out;
    for (std::string_view piece : pieces)
        out += piece;
    return out;
}

}  // namespace

std::string varDecl(std::string_view name, std::string_view value) {
    return cat({name, " = ", value});
}

std::string funcDef(std::string_view name, std::string_view params) {
    return cat({"def ", name, "(", params, "):"});
}

std::string classDef(std::string_view name, std::optional<std::string_view> parent) {
    if (!parent)
        return cat({"class ", name, ":"});
    return cat({"class ", name, "(", *parent, "):"});
}

std::string ifBlock(std::string_view condition) {
    return cat({"if ", condition, ":"});
}

std::string elseIfBlock(std::string_view condition) {
    return cat({"elif ", condition, ":"});
}

std::string forIn(std::string_view variable, std::string_view iterable) {
    return cat({"for ", variable, " in ", iterable, ":"});
}

std::string forRange(std::string_view variable, std::string_view start, std::string_view end) {
    return cat({"for ", variable, " in range(", start, ", ", end, "):"});
}

std::string whileBlock(std::string_view condition) {
    return cat({"while ", condition, ":"});
}

std::string ret(std::string_view value) {
    return cat({"return ", value});
}

std::string log(std::string_view arguments) {
    return cat({"print(", arguments, ")"});
}

std::string err(std::string_view arguments) {
    return cat({"import sys\nprint(", arguments, ", file=sys.stderr)"});
}

}  // namespace Rules::PySyntax
