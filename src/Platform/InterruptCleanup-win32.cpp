#include "Platform/InterruptCleanup.h"
#include "Platform/Utf16.h"

#include <atomic>
#include <windows.h>

namespace Platform {
namespace {

// The console's handler runs on a thread of its own and takes no argument:
// the file is reached through these globals. The lock keeps the handler
// from coming between the file's creation and its watch, and from the
// scope's end while it removes the file.
SRWLOCK lock = SRWLOCK_INIT;
std::atomic<const char*> watched{nullptr};

// Ctrl-C and Ctrl-Break remove the watched file, then go on to the default
// handler, which ends the program as usual. The lock stays taken: the main
// thread must not go on to use the file while the program ends.
BOOL WINAPI removeWatched(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    AcquireSRWLockExclusive(&lock);
    if (const char* path = watched.load())
        DeleteFileW(Utf16::fromUtf8(path).c_str());
    return FALSE;
}

}  // namespace

InterruptCleanup::InterruptCleanup() {
    AcquireSRWLockExclusive(&lock);
    heldBack_ = 1;
    SetConsoleCtrlHandler(removeWatched, TRUE);
}

void InterruptCleanup::watch(const std::string& path) {
    watched.store(path.c_str());
    heldBack_ = 0;
    ReleaseSRWLockExclusive(&lock);
}

InterruptCleanup::~InterruptCleanup() {
    if (heldBack_ == 0)
        AcquireSRWLockExclusive(&lock);
    watched.store(nullptr);
    SetConsoleCtrlHandler(removeWatched, FALSE);
    ReleaseSRWLockExclusive(&lock);
}

}  // namespace Platform
