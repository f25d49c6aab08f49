#pragma once
// The names declared in the blocks a rule set is inside, one frame per
// block. Written by the rule sets and read by nothing: nothing decides
// anything on what it holds, and there is no lookup.

#include "Utils/StringHash.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Core {

class Scope {
  public:
    // One empty frame, the outermost, which is never removed.
    Scope();

    // Puts a new empty frame on top.
    void push();
    // Removes the top frame; with only the outermost frame left it does
    // nothing (more closing braces than opened blocks are harmless).
    void pop();
    // Records name -> word in the top frame, replacing the same name's
    // earlier record there. The name keeps its first place.
    void declare(std::string_view name, std::string_view word);

    // For tests only: the number of frames (at least 1), and the number of
    // names recorded in the top frame.
    std::size_t depth() const { return frames_.size(); }
    std::size_t topSize() const { return frames_.back().entries.size(); }

  private:
    // An insertion-ordered map: the records in order, and each name's place.
    struct Frame {
        std::vector<std::pair<std::string, std::string>> entries;
        std::unordered_map<std::string, std::size_t, Utils::StringHash, std::equal_to<>> index;
    };

    std::vector<Frame> frames_;
};

}  // namespace Core
