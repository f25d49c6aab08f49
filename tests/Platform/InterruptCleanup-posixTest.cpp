/*
 * Checks that a file watched by InterruptCleanup is removed when a signal ends the program, and
 * that the signal still does the ending. The signals are raised in the child processes of death
 * tests, which share the file system with the parent, so the parent looks for the file once the
 * child is gone. The last test also creates and destroys an InterruptCleanup in the parent itself
 * and reads the signal actions afterwards.
 */
#include "Platform/InterruptCleanup.h"
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Platform::InterruptCleanup;

// Every signal whose default action ends the program, the faults included.
const int ENDING_SIGNALS[] = {
    SIGHUP,  SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
    SIGXCPU, SIGIO,  SIGSEGV, SIGBUS,  SIGILL,  SIGFPE,  SIGABRT, SIGTRAP,   SIGSYS,
};

bool atDefault(int signal) {
    struct sigaction now {};
    // The flag is tested before the handler because sa_handler and sa_sigaction may share storage:
    // with SA_SIGINFO set, sa_handler is not the member to read. A failed query counts as not
    // default.
    return ::sigaction(signal, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) &&
           now.sa_handler == SIG_DFL;
}

// Runs in the death test's child: watches work/temporary, then signals
// itself. No core file is left by the signals that dump one.
void signalledWhileWatching(const TestSupport::Sandbox& box, int signal) {
    rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    int directory = ::open(box.work().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::string name = "temporary";
    InterruptCleanup cleanup;
    cleanup.watch(directory, name);
    std::raise(signal);
    // Reached only if the signal did not end the process. Code 0 fails a KilledBySignal check and
    // is what the ignored-signal test expects.
    std::exit(0);
}

TEST(InterruptCleanupTest, RemovesTheFileAndEndsByTheSignal) {
    for (int signal : ENDING_SIGNALS) {
        SCOPED_TRACE(sigabbrev_np(signal));
        // A sanitizer keeps the faults it reports for itself.
        if (!atDefault(signal))
            continue;
        TestSupport::Sandbox box;
        fs::path path = box.write("temporary", "x");
        EXPECT_EXIT(signalledWhileWatching(box, signal), ::testing::KilledBySignal(signal), "");
        EXPECT_FALSE(fs::exists(path));
    }
}

TEST(InterruptCleanupTest, AnIgnoredSignalStaysIgnored) {
    TestSupport::Sandbox box;
    fs::path path = box.write("temporary", "x");
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_IGN);  // as under nohup
            signalledWhileWatching(box, SIGHUP);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::exists(path));
}

TEST(InterruptCleanupTest, HeldBackUntilWatchedAndDefaultAfterwards) {
    TestSupport::Sandbox box;
    fs::path path = box.write("temporary", "x");
    std::string name = "temporary";
    EXPECT_EXIT(
        {
            int directory = ::open(box.work().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            InterruptCleanup cleanup;
            std::raise(SIGTERM);  // held back: the file is not watched yet
            if (!fs::exists(path))
                std::exit(3);
            cleanup.watch(directory, name);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_FALSE(fs::exists(path));
    {
        // No signal is raised in this block: the object only has to leave the default actions in
        // place when it goes out of scope.
        InterruptCleanup cleanup;
        cleanup.watch(AT_FDCWD, name);
    }
    for (int signal : {SIGTERM, SIGQUIT}) {
        SCOPED_TRACE(sigabbrev_np(signal));
        struct sigaction now {};
        ASSERT_EQ(::sigaction(signal, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_DFL);
    }
}

}  // namespace
