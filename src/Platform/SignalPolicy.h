#pragma once
// How the program treats signals, set once at start-up.

#ifndef _WIN32
#include <csignal>
#endif

namespace Platform::SignalPolicy {

// On POSIX, SIGPIPE and SIGXFSZ are ignored: a reader that has gone (of
// standard output, of a FIFO output) or a file-size limit (ulimit -f) then
// fails the write in hand instead of ending the program, and the failure is
// handled like a full disk. Windows raises neither; there it does nothing.
void apply();

#ifndef _WIN32
// The signals that apply() ignores. An ignored signal stays ignored across
// exec, so a child must be given them back at their defaults.
sigset_t ignored();
#endif

}  // namespace Platform::SignalPolicy
