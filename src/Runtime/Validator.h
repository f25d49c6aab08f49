#pragma once
// Starting an interpreter with "--version": does it run, and what does it
// say.

#include "Platform/Process.h"

#include <chrono>
#include <string>
#include <string_view>

namespace Runtime {

// Starts a program with one argument and reports what it did. The seam
// through which tests replace real processes.
class Runner {
  public:
    virtual ~Runner() = default;
    virtual Platform::Process::Result run(std::string_view program,
                                          std::string_view argument) const = 0;
};

// Real processes, each bounded by Validator::TIME_LIMIT.
const Runner& systemRunner();

namespace Validator {

// An interpreter still running after this long is killed and counts as
// failed: one that never ends must not keep a command waiting.
inline constexpr std::chrono::seconds TIME_LIMIT{10};

// True when the program at `path` starts with "--version" and ends by
// itself with exit code 0 within the time limit.
bool check(std::string_view path, const Runner& runner = systemRunner());

// What the program at `path` prints for "--version" (standard output and
// error together, malformed UTF-8 as U+FFFD, surrounding whitespace
// stripped, possibly empty), whatever its exit code; "unknown" when it
// cannot be started or is cut off by the time limit.
std::string version(std::string_view path, const Runner& runner = systemRunner());

}  // namespace Validator
}  // namespace Runtime
