#pragma once
// Java string operations rewritten into JavaScript or Python: number parsing
// and printing, character and substring access at constant positions, and
// string method calls on a receiver word. Text in, text out, with no notion
// of types, literals or comments: every match is rewritten, wherever it
// stands.

#include <string>
#include <string_view>

namespace Core::StringOps {

// `text` with every string operation rewritten into JavaScript; unchanged
// when nothing matches.
std::string toJs(std::string_view text);
// `text` with every string operation rewritten into Python; unchanged when
// nothing matches.
std::string toPy(std::string_view text);

// The JavaScript form of the call `receiver.method(args)`. A method without a
// JavaScript counterpart gives the call back as it was; `args` is dropped by
// the forms that take none (`length`, `trim`, ...). Every text is used as
// given, a "$" or "\" in it included.
std::string mapMethodJs(std::string_view receiver, std::string_view method, std::string_view args);
// The Python form of the call `receiver.method(args)`, by the same rules.
std::string mapMethodPy(std::string_view receiver, std::string_view method, std::string_view args);

}  // namespace Core::StringOps
