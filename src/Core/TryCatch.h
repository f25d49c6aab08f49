#pragma once
// Rewriting of one exception-handling line (try, catch, finally, throw new,
// rethrow) into JavaScript or Python.

#include <string>
#include <string_view>

namespace Core::TryCatch {

// The line rewritten by the first form that fits, tried in this order: a
// whole-line "try {", a single-class catch clause, finally, "throw new
// X(args);" (args without ")"), "throw name;". The result keeps the line's
// leading whitespace and is not stripped; a catch or throw drops the rest of
// the line after its match, a finally keeps it. A line that fits no form
// (a multi-catch, say) comes back unchanged.
std::string toJs(std::string_view line);
std::string toPy(std::string_view line);

}  // namespace Core::TryCatch
