#include "Platform/Console.h"

#include <cerrno>
#include <string>
#include <unistd.h>

namespace Platform::Console {
namespace {

// Writes all of `bytes` unbuffered, so each line is flushed as it goes. A
// reader that has gone makes the write fail with EPIPE (SIGPIPE is ignored
// throughout), which ends the attempt.
void writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace

void writeLine(std::string_view text) {
    std::string line;
    line.reserve(text.size() + 1);
    line.append(text);
    line.push_back('\n');
    writeAll(line);
}

}  // namespace Platform::Console
