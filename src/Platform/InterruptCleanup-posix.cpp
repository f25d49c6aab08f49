#include "Platform/InterruptCleanup.h"

#include <atomic>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace Platform {
namespace {

// Every catchable signal whose default action ends the program: those sent
// to interrupt it, then those of a fault. SIGPIPE and SIGXFSZ are not among
// them: the program ignores them throughout (SignalPolicy).
constexpr int ENDING_SIGNALS[] = {
    SIGHUP,  SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
    SIGXCPU, SIGIO,  SIGSEGV, SIGBUS,  SIGILL,  SIGFPE,  SIGABRT, SIGTRAP,   SIGSYS,
};
static_assert(std::size(ENDING_SIGNALS) <= sizeof(unsigned) * 8, "one bit each in heldBack_");

// A signal handler takes no argument: what it cleans up can only be
// reached through these globals. Lock-free atomics are safe to read in a
// handler; the name is set last and cleared first, so a name seen has its
// directory.
std::atomic<int> watchedDirectory{-1};
std::atomic<const char*> watchedName{nullptr};
std::atomic<pid_t> watchedGroup{0};
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<const char*>::is_always_lock_free);
static_assert(std::atomic<pid_t>::is_always_lock_free);

// Removes the watched file and passes the signal on to the watched group
// (unlinkat and kill are async-signal-safe), then ends the program by the
// same signal, so that the exit status shows it. The raised signal is
// blocked while its handler runs and arrives on the way out; a fault, whose
// instruction runs again, ends the program at its default.
void removeAndEnd(int signal) {
    if (const char* name = watchedName.load())
        ::unlinkat(watchedDirectory.load(), name, 0);
    if (pid_t group = watchedGroup.load(); group > 0)
        ::kill(-group, signal);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

sigset_t endingSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : ENDING_SIGNALS)
        sigaddset(&set, signal);
    return set;
}

// Sets `next` as the action of `signal` where `current` is its action now.
void replaceAction(int signal, void (*current)(int), void (*next)(int)) {
    struct sigaction now {};
    if (::sigaction(signal, nullptr, &now) != 0 || (now.sa_flags & SA_SIGINFO) ||
        now.sa_handler != current)
        return;
    struct sigaction action {};
    action.sa_handler = next;
    action.sa_mask = endingSet();
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

// Lets through the signals that `heldBack` names, and clears it.
void letThrough(unsigned& heldBack) {
    sigset_t release;
    sigemptyset(&release);
    for (std::size_t i = 0; i < std::size(ENDING_SIGNALS); ++i) {
        if (heldBack & (1u << i))
            sigaddset(&release, ENDING_SIGNALS[i]);
    }
    heldBack = 0;
    ::sigprocmask(SIG_UNBLOCK, &release, nullptr);
}

}  // namespace

// Only a signal at its default action is taken over: one that is ignored
// (nohup, a background job) must stay ignored, and one that another part of
// the process handles (a sanitizer's fault handler) stays with it.
InterruptCleanup::InterruptCleanup() {
    sigset_t ending = endingSet();
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &ending, &before);
    for (std::size_t i = 0; i < std::size(ENDING_SIGNALS); ++i) {
        if (!sigismember(&before, ENDING_SIGNALS[i]))
            heldBack_ |= 1u << i;
        replaceAction(ENDING_SIGNALS[i], SIG_DFL, removeAndEnd);
    }
}

void InterruptCleanup::watch(int directory, const std::string& name) {
    watchedDirectory.store(directory);
    watchedName.store(name.c_str());
    letThrough(heldBack_);
}

void InterruptCleanup::watchGroup(pid_t group) {
    watchedGroup.store(group);
    letThrough(heldBack_);
}

InterruptCleanup::~InterruptCleanup() {
    watchedName.store(nullptr);
    watchedGroup.store(0);
    for (int signal : ENDING_SIGNALS)
        replaceAction(signal, removeAndEnd, SIG_DFL);
    letThrough(heldBack_);
}

}  // namespace Platform
