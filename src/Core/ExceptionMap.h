#pragma once
// Java exception class names in JavaScript and Python, through two fixed
// tables of the common JDK exceptions.

#include <string>
#include <string_view>

namespace Core::ExceptionMap {

// The target name for a simple Java class name (stripped first, compared
// exactly). A name without an entry, a dotted one included, comes back
// stripped.
std::string toJs(std::string_view name);
std::string toPy(std::string_view name);

}  // namespace Core::ExceptionMap
