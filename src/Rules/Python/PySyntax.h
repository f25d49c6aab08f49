#pragma once
// Python statement templates: text in, text out, no checks. The rule set
// puts the line's indentation in front.

#include <optional>
#include <string>
#include <string_view>

namespace Rules::PySyntax {

// name + " = " + value
std::string varDecl(std::string_view name, std::string_view value);
// "def name(params):"
std::string funcDef(std::string_view name, std::string_view params);
// "class name:" without a parent, "class name(parent):" with one.
std::string classDef(std::string_view name, std::optional<std::string_view> parent);
// "if condition:"
std::string ifBlock(std::string_view condition);
// "elif condition:"
std::string elseIfBlock(std::string_view condition);
// "for variable in iterable:"
std::string forIn(std::string_view variable, std::string_view iterable);
// "for variable in range(start, end):"
std::string forRange(std::string_view variable, std::string_view start, std::string_view end);
// "while condition:"
std::string whileBlock(std::string_view condition);
// "return value"
std::string ret(std::string_view value);
// "print(arguments)"
std::string log(std::string_view arguments);
// Two lines: "import sys", then "print(arguments, file=sys.stderr)".
std::string err(std::string_view arguments);

}  // namespace Rules::PySyntax
