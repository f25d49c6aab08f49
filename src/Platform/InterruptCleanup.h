#pragma once
// Removal of a temporary file when the user interrupts the program: the
// interrupt (SIGINT, SIGTERM, SIGHUP; Ctrl-C, Ctrl-Break on Windows) first
// removes the file, then ends the program as it would have anyway. Only one
// scope is open at a time (the program is single-threaded).

#include <string>

namespace Platform {

class InterruptCleanup {
  public:
    // Holds interrupts back until watch() or the end of the scope, so that
    // none can come between the creation of the file and its watch.
    InterruptCleanup();
    // Lets interrupts through again; the file is no longer watched.
    ~InterruptCleanup();
    InterruptCleanup(const InterruptCleanup&) = delete;
    InterruptCleanup& operator=(const InterruptCleanup&) = delete;

    // From now on an interrupt removes the file at `path` (which must
    // outlive the scope); interrupts held back so far come through now.
    void watch(const std::string& path);

  private:
    // Which interrupts this scope holds back (one bit each), so that one
    // held back before the scope stays so.
    unsigned heldBack_ = 0;
};

}  // namespace Platform
