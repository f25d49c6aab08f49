#pragma once
// Removal of a temporary file when the program is ended from outside or by
// a fault: the signal (on POSIX every catchable one whose default action
// ends the program, SIGINT, SIGTERM and SIGSEGV among them; Ctrl-C and
// Ctrl-Break on Windows) first removes the file, then ends the program as
// it would have anyway. Only one scope is open at a time (the program is
// single-threaded).

#include <string>

namespace Platform {

class InterruptCleanup {
  public:
    // Holds those signals back until watch() or the end of the scope, so
    // that none can come between the creation of the file and its watch.
    InterruptCleanup();
    // Lets them through again; the file is no longer watched.
    ~InterruptCleanup();
    InterruptCleanup(const InterruptCleanup&) = delete;
    InterruptCleanup& operator=(const InterruptCleanup&) = delete;

#ifdef _WIN32
    // From now on an interrupt removes the file at `path` (which must
    // outlive the scope); interrupts held back so far come through now.
    void watch(const std::string& path);
#else
    // From now on a signal removes the entry `name` (which must outlive the
    // scope) of the directory open as `directory`, wherever that directory
    // is by then; signals held back so far come through now.
    void watch(int directory, const std::string& name);
#endif

  private:
    // Which signals this scope holds back (one bit each), so that one held
    // back before the scope stays so.
    unsigned heldBack_ = 0;
};

}  // namespace Platform
