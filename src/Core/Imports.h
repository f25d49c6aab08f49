#pragma once
// The names of a source's import lines, in order of first appearance and
// without duplicates, and the header of target import lines made from them.

#include "Utils/StringHash.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Core {

class Imports {
  public:
    // Takes the whole text of an import line (indentation and anything
    // after the ";" included) and records its name: the line without the
    // leading "import " and a final ";" followed only by whitespace, then
    // stripped. "import java.util.*;" records "java.util.*"; text after the
    // ";" stays part of the name. A name already recorded changes nothing.
    void add(std::string_view lineText);

    // True when a recorded name contains "Math" or "math".
    bool hasMath() const;

    // The header lines, one text per recorded name in order: the table's
    // text for a known name (a text already given is not repeated, though
    // a text may hold a line break), "// import " or "# import " plus the
    // name for any other. Empty without names.
    std::vector<std::string> resolveForJs() const;
    std::vector<std::string> resolveForPy() const;

  private:
    std::vector<std::string> names_;
    std::unordered_set<std::string, Utils::StringHash, std::equal_to<>> known_;
};

}  // namespace Core
