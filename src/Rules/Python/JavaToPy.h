#pragma once
// The Python rule set: a Java source text in, its Python text out, line by
// line. Block structure comes only from the indentation copied from each
// Java line; closing braces produce nothing.

#include "Core/Scope.h"
#include "Rules/Java/JavaParser.h"
#include "Utils/Regex.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Rules::JavaToPy {

// Whether a parameter list begins with "self".
enum class SelfParam { Without, With };

// Direction of a counting loop.
enum class Count { Up, Down };

// The whole translation of one source text: the import header ("import
// math" when an import names Math or math, then the resolved import lines,
// then one empty line) before the converted lines, joined with "\n", no
// final line break; a source of imports alone gives the header lines, each
// ending in "\n". Never fails.
std::string run(std::string_view source);

// The Python text of one line, which may hold several lines joined with
// "\n", each beginning with the line's indentation; nothing when the line is
// dropped. Pushes and pops `blockLabels` and `scope` as blocks open and close;
// nothing reads the labels.
std::optional<std::string> convert(const JavaParser::Line& line, Core::Scope& scope,
                                   std::vector<std::string>& blockLabels);

// An expression rewritten for Python: the shared string, collection and
// expression rules, then this rule set's own; stripped at the start. A
// final ";" (with the blanks after it) is removed twice, by the shared
// rules and again by this rule set's last step, so "y;;" gives "y".
std::string applyAll(std::string_view expression);

// applyAll, then "x instanceof T" as "isinstance(x, T)", stripped.
std::string applyAllCond(std::string_view condition);

// A Python parameter list from a Java parameter or record component list:
// the last word of each comma-separated piece ("" for an empty piece),
// joined with ", ", after "self" when asked for. A blank list gives "self"
// or "".
std::string cleanParams(std::string_view params, SelfParam self);

// The body of a record's __init__: indent + "self.N = N\n" per component,
// indent + "pass\n" for a blank list, "" for a list of commas only.
std::string buildPyAssignments(std::string_view components, std::string_view indent);

// The header of a counting loop (without indentation) from the loop
// variable, the start and the bound as matched. A bound beginning with "="
// is an inclusive test ("<=" or ">="), which moves the end of the range by
// one so that the bound itself is visited.
std::string countingLoop(Count direction, std::string_view variable, std::string_view start,
                         std::string_view bound);

// For tests, the shared line-part helpers (Rules/Java/LineParts.h):
// the text between the "(" after `marker` and its matching ")"; "" when
// the marker or the "(" is missing or the parenthesis does not close.
std::string_view extractInner(std::string_view text, std::string_view marker);

// The match of the first pattern, in list order, that finds one in `text`.
std::optional<Utils::Match> firstMatch(std::string_view text,
                                       std::initializer_list<const Utils::Regex*> patterns);

}  // namespace Rules::JavaToPy
