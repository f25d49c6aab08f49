/*
 * Builds JavaScript statements by joining the given texts with fixed pieces. Arguments go in
 * exactly as received, so expressions must already be JavaScript. Each block header leaves its
 * brace open for later output to close, and no template adds indentation or a line break.
 */
#include "Rules/JavaScript/JsSyntax.h"

#include "Utils/Text.h"

namespace Rules::JsSyntax {

std::string varDecl(std::string_view name, std::string_view value) {
    return Utils::Text::concat({"const ", name, " = ", value, ";"});
}

std::string ifBlock(std::string_view condition) {
    return Utils::Text::concat({"if (", condition, ") {"});
}

// The leading brace closes the branch before it, so that branch needs no closing line of its own.
std::string elseIfBlock(std::string_view condition) {
    return Utils::Text::concat({"} else if (", condition, ") {"});
}

std::string forOf(std::string_view variable, std::string_view iterable) {
    return Utils::Text::concat({"for (const ", variable, " of ", iterable, ") {"});
}

std::string forI(std::string_view variable, std::string_view start, std::string_view end) {
    return forCounting(variable, start, "<", end, "++");
}

// `variable` is written three times, so it must be a plain name. With "i", "10", ">=", "0", "--"
// the result is "for (let i = 10; i >= 0; i--) {".
std::string forCounting(std::string_view variable, std::string_view start, std::string_view test,
                        std::string_view bound, std::string_view step) {
    return Utils::Text::concat({"for (let ", variable, " = ", start, "; ", variable, " ", test, " ",
                                bound, "; ", variable, step, ") {"});
}

std::string whileBlock(std::string_view condition) {
    return Utils::Text::concat({"while (", condition, ") {"});
}

std::string ret(std::string_view value) {
    return Utils::Text::concat({"return ", value, ";"});
}

std::string log(std::string_view arguments) {
    return Utils::Text::concat({"console.log(", arguments, ");"});
}

std::string err(std::string_view arguments) {
    return Utils::Text::concat({"console.error(", arguments, ");"});
}

}  // namespace Rules::JsSyntax
