/*
 * One signal list drives both the ignoring and the set handed out, so the two cannot drift apart.
 */
#include "Platform/SignalPolicy.h"

namespace Platform::SignalPolicy {
namespace {

constexpr int IGNORED[] = {SIGPIPE, SIGXFSZ};

}  // namespace

sigset_t ignored() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : IGNORED)
        sigaddset(&set, signal);
    return set;
}

void apply() {
    for (int signal : IGNORED)
        std::signal(signal, SIG_IGN);
}

}  // namespace Platform::SignalPolicy
