#pragma once
// Finding the interpreter of a target language on the search path.

#include "Runtime/Validator.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Runtime {

class Finder {
  public:
    struct Candidate {
        std::string_view language;
        std::span<const std::string_view> names;  // tried in this order
    };
    static constexpr std::string_view NODE_NAMES[] = {"node", "node.exe"};
    static constexpr std::string_view PYTHON_NAMES[] = {"python3", "python", "python3.exe",
                                                        "python.exe"};
    // The interpreter file names tried for each language word.
    static constexpr Candidate CANDIDATES[] = {
        {"javascript", NODE_NAMES},
        {"js", NODE_NAMES},
        {"python", PYTHON_NAMES},
        {"py", PYTHON_NAMES},
    };

    // Reads PATH from the environment at every search and starts real
    // processes.
    Finder();
    // Searches the given PATH value (absent: PATH unset) and starts
    // programs through `runner`, which must outlive the finder.
    Finder(std::optional<std::string> pathValue, const Runner& runner);

    // The absolute path of a working interpreter for `language` (any letter
    // case): for each candidate name in order, the first match on the search
    // path that passes Validator::check. Absent for a word not in CANDIDATES
    // (nothing is searched or started then) or when no candidate passes.
    // Prints nothing.
    std::optional<std::string> resolve(std::string_view language) const;

    // The absolute path of the first entry called `fileName`, in the
    // directories of the search path in order, that exists and is
    // executable for us; absent when PATH is unset or none matches. An empty
    // directory stands for the root; trailing empty directories are dropped.
    std::optional<std::string> searchPath(std::string_view fileName) const;

    // Prints the "runtimes" listing: a header, then for Node.js and Python
    // either the found path with its version text or "NOT FOUND". Every
    // check runs before the first result line.
    void printAll() const;

  private:
    std::function<std::optional<std::string>()> readPath_;
    const Runner& runner_;
};

}  // namespace Runtime
