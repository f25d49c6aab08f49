#pragma once
// Child processes: the interpreters that the front end asks for their
// version.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace Platform::Process {

struct Result {
    bool started = false;   // false: the program could not be started at all
    bool timedOut = false;  // still running at the time limit: killed, or left to the system
    // The exit code of a program that ended by itself; a program ended by a
    // signal gets 128 + the signal number, as shells report it; -1 when the
    // wait failed or the program was killed at the time limit.
    int exitCode = -1;
    std::string output;  // standard output and standard error as one stream, raw bytes
};

// Output kept from one run; anything beyond is read and dropped, so a
// program that floods its output neither blocks nor exhausts us.
inline constexpr std::size_t MAX_OUTPUT = 1 << 20;

// Starts `program` directly (no shell, no search of the path list) with the
// one argument `argument`, our working directory and environment, an empty
// standard input, standard error joined to standard output, and no other
// descriptor of ours. Reads its output while waiting for it to end.
//
// The program's end decides: all it wrote is in the pipe by then, and is
// taken with whatever else the pipe holds at that moment. A descendant that
// still holds the pipe open is waited for a moment at most, and what it
// writes after the program's end is kept only when it closes the pipe
// within that moment. So a descendant left running, silent or writing,
// changes neither the result nor, beyond that moment, the time the call
// takes. (On Windows the pipe is read after the program's end until it is
// found empty.) What the program started is left running when the program
// ends by itself.
//
// A program still running after `limit` is killed, together with everything
// it started that stayed in its group: its process group on POSIX, where
// each program starts a group of its own, its job on Windows. One that
// cannot be killed, or is not gone a moment later, is no longer waited for:
// the call returns soon after `limit` whatever the program does. A signal
// that ends us meanwhile is passed on to the program's group first (on
// POSIX; a Ctrl-C at the terminal no longer reaches it there), so that it
// ends with us as it would have in our group. Never throws for a failure
// of the program.
Result run(std::string_view program, std::string_view argument, std::chrono::milliseconds limit);

}  // namespace Platform::Process
