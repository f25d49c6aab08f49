#include "Platform/Console.h"

#include <cerrno>
#include <csignal>
#include <string>
#include <unistd.h>

namespace Platform::Console {
namespace {

// A reader that has gone away must not kill us with SIGPIPE: the write
// fails with EPIPE instead, which we ignore.
void ignoreBrokenPipe() {
    static const bool ignored = [] {
        std::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

// Writes all of `bytes` unbuffered, so each line is flushed as it goes.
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
    ignoreBrokenPipe();
    std::string line;
    line.reserve(text.size() + 1);
    line.append(text);
    line.push_back('\n');
    writeAll(line);
}

}  // namespace Platform::Console
