#pragma once
// What must happen when the program is ended from outside or by a fault,
// before it ends: a temporary file removed, an interpreter that it waits
// for ended with it. The signal (on POSIX every catchable one whose default
// action ends the program, SIGINT, SIGTERM and SIGSEGV among them; Ctrl-C
// and Ctrl-Break on Windows) does that first, then ends the program as it
// would have anyway. Only one scope is open at a time (the program is
// single-threaded).

#include <string>

#ifndef _WIN32
#include <sys/types.h>
#endif

namespace Platform {

class InterruptCleanup {
  public:
    // Holds those signals back until a watch or the end of the scope, so
    // that none can come between the creation of the file (the start of the
    // child) and its watch.
    InterruptCleanup();
    // Lets them through again; nothing is watched any more.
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
    // From now on a signal is first passed on to the process group `group`
    // (a child's own, which a Ctrl-C at the terminal no longer reaches), so
    // that the child ends as it would have in our group; signals held back
    // so far come through now. The group must not be reaped in the scope.
    void watchGroup(pid_t group);
#endif

  private:
    // Which signals this scope holds back (one bit each), so that one held
    // back before the scope stays so.
    unsigned heldBack_ = 0;
};

}  // namespace Platform
