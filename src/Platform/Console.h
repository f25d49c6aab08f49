#pragma once
// Standard output, the one channel of every message.

#include <string_view>

namespace Platform::Console {

// Writes `text` as it is (UTF-8 bytes, inner line breaks kept), then the
// platform's line end once, and flushes before returning. A failed write
// (closed pipe, full disk) is ignored: the call returns normally and the
// next call tries again; a closed pipe never ends the process (on POSIX
// once SignalPolicy::apply has run, as it does at start-up).
void writeLine(std::string_view text);

}  // namespace Platform::Console
