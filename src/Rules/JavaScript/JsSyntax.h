#pragma once
// JavaScript statement templates: texts in, one statement text out, with no
// checks on what is filled in.

#include <string>
#include <string_view>

namespace Rules::JsSyntax {

// "const name = value;"
std::string varDecl(std::string_view name, std::string_view value);
// "if (condition) {"
std::string ifBlock(std::string_view condition);
// "} else if (condition) {"
std::string elseIfBlock(std::string_view condition);
// "for (const variable of iterable) {"
std::string forOf(std::string_view variable, std::string_view iterable);
// "for (let v = start; v < end; v++) {"
std::string forI(std::string_view variable, std::string_view start, std::string_view end);
// "for (let v = start; v <test> bound; v<step>) {", the general counting
// header; `test` is the comparison operator ("<", "<=", ">", ">=") and `step`
// the update operator ("++" or "--").
std::string forCounting(std::string_view variable, std::string_view start, std::string_view test,
                        std::string_view bound, std::string_view step);
// "while (condition) {"
std::string whileBlock(std::string_view condition);
// "return value;"
std::string ret(std::string_view value);
// "console.log(arguments);"
std::string log(std::string_view arguments);
// "console.error(arguments);"
std::string err(std::string_view arguments);

}  // namespace Rules::JsSyntax
