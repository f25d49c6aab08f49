#include "Rules/JavaScript/JsSyntax.h"

#include <initializer_list>

namespace Rules::JsSyntax {

namespace {

// Concatenation of all parts, reserved once.
std::string join(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (std::string_view part : parts)
        size += part.size();
    std::string out;
    out.reserve(size);
    for (std::string_view part : parts)
        out.append(part);
    return out;
}

}  // namespace

std::string varDecl(std::string_view name, std::string_view value) {
    return join({"const ", name, " = ", value, ";"});
}

std::string ifBlock(std::string_view condition) {
    return join({"if (", condition, ") {"});
}

std::string elseIfBlock(std::string_view condition) {
    return join({"} else if (", condition, ") {"});
}

std::string forOf(std::string_view variable, std::string_view iterable) {
    return join({"for (const ", variable, " of ", iterable, ") {"});
}

std::string forI(std::string_view variable, std::string_view start, std::string_view end) {
    return forCounting(variable, start, "<", end, "++");
}

std::string forCounting(std::string_view variable, std::string_view start, std::string_view test,
                        std::string_view bound, std::string_view step) {
    return join({"for (let ", variable, " = ", start, "; ", variable, " ", test, " ", bound, "; ",
                 variable, step, ") {"});
}

std::string whileBlock(std::string_view condition) {
    return join({"while (", condition, ") {"});
}

std::string ret(std::string_view value) {
    return join({"return ", value, ";"});
}

std::string log(std::string_view arguments) {
    return join({"console.log(", arguments, ");"});
}

std::string err(std::string_view arguments) {
    return join({"console.error(", arguments, ");"});
}

}  // namespace Rules::JsSyntax
