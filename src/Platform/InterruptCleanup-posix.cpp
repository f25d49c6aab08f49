#include "Platform/InterruptCleanup.h"

#include <atomic>
#include <csignal>
#include <cstddef>
#include <unistd.h>

namespace Platform {
namespace {

constexpr int INTERRUPTS[] = {SIGINT, SIGTERM, SIGHUP};

// A signal handler takes no argument: the file can only be reached through
// this one global. A lock-free atomic pointer is safe to read in a handler.
std::atomic<const char*> watched{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);

// Removes the watched file (unlink is async-signal-safe), then ends the
// program by the same signal, so that the exit status shows it. The raised
// signal is blocked while its handler runs and arrives on the way out.
void removeAndEnd(int signal) {
    if (const char* path = watched.load())
        ::unlink(path);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

sigset_t interruptSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : INTERRUPTS)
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
    action.sa_mask = interruptSet();
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

// Lets through the interrupts that `heldBack` names, and clears it.
void letThrough(unsigned& heldBack) {
    sigset_t release;
    sigemptyset(&release);
    for (std::size_t i = 0; i < std::size(INTERRUPTS); ++i) {
        if (heldBack & (1u << i))
            sigaddset(&release, INTERRUPTS[i]);
    }
    heldBack = 0;
    ::sigprocmask(SIG_UNBLOCK, &release, nullptr);
}

}  // namespace

// Only a signal at its default action is taken over: one that is ignored
// (nohup, a background job) must stay ignored.
InterruptCleanup::InterruptCleanup() {
    sigset_t interrupts = interruptSet();
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &interrupts, &before);
    for (std::size_t i = 0; i < std::size(INTERRUPTS); ++i) {
        if (!sigismember(&before, INTERRUPTS[i]))
            heldBack_ |= 1u << i;
        replaceAction(INTERRUPTS[i], SIG_DFL, removeAndEnd);
    }
}

void InterruptCleanup::watch(const std::string& path) {
    watched.store(path.c_str());
    letThrough(heldBack_);
}

InterruptCleanup::~InterruptCleanup() {
    watched.store(nullptr);
    for (int signal : INTERRUPTS)
        replaceAction(signal, removeAndEnd, SIG_DFL);
    letThrough(heldBack_);
}

}  // namespace Platform
