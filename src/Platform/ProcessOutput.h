#pragma once
// What both sides of the process layer do with the bytes read from a child:
// keep at most MAX_OUTPUT of them, in chunks of a size that suits the pipe.

#include "Platform/Process.h"

#include <cstddef>
#include <string_view>

namespace Platform::Process {

// The most taken from the pipe by one read. The read buffer is on the heap:
// the program must run on a small stack (ulimit -s).
inline constexpr std::size_t READ_CHUNK = 1 << 16;

// Appends as much of `bytes` to the output of `result` as MAX_OUTPUT still
// allows; the rest is dropped.
void keepOutput(Result& result, std::string_view bytes);

}  // namespace Platform::Process
