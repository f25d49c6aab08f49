#pragma once
// Deterministic Java text for benchmarks and fuzz seeds: every line kind of
// the classifier and most rewriting rules, at any size.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Bench {

// About `lines` lines of Java (whole methods, so a few more), the same text
// for the same seed.
std::string generateJava(std::size_t lines, std::uint32_t seed = 42);

}  // namespace Bench
