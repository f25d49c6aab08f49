#pragma once
// A hash for std::string keys that also takes std::string_view probes: with
// std::equal_to<> as the key equality, a lookup by a view copies nothing.

#include <cstddef>
#include <functional>
#include <string_view>

namespace Utils {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

}  // namespace Utils
