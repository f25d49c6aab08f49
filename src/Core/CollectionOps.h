#pragma once
// Java collection code rewritten into JavaScript or Python: empty
// constructions, the factory calls (Arrays.asList, List.of, Map.of, Set.of),
// one-stage stream pipelines collected into a list, and list and map calls.
// Text in, text out, with no type information: a call is rewritten by its
// text alone, whatever the receiver is.

#include <string>
#include <string_view>

namespace Core::CollectionOps {

// `text` with every collection operation rewritten into JavaScript;
// unchanged when nothing matches.
std::string toJs(std::string_view text);
// `text` with every collection operation rewritten into Python; unchanged
// when nothing matches.
std::string toPy(std::string_view text);

// The JavaScript map built from the arguments of a Map.of call:
// "new Map([[k1, v1], [k2, v2]])". The arguments are split at every ","
// (quotes and brackets not minded; trailing empty pieces dropped, leading and
// inner ones kept), each piece stripped; an odd last piece is dropped, so
// fewer than two pieces give "new Map([])".
std::string mapOfToJs(std::string_view args);
// The Python dictionary built the same way: "{k1: v1, k2: v2}"; "{}" for
// fewer than two pieces.
std::string mapOfToPy(std::string_view args);

}  // namespace Core::CollectionOps
