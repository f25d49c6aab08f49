#include "Platform/InterruptCleanup.h"
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using Platform::InterruptCleanup;

// Runs in the death test's child: watches `path`, then interrupts itself.
void interruptWhileWatching(const std::string& path, int signal) {
    InterruptCleanup cleanup;
    cleanup.watch(path);
    std::raise(signal);
    std::exit(0);
}

TEST(InterruptCleanupTest, RemovesTheFileAndEndsByTheSignal) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        TestSupport::Sandbox box;
        std::string path = box.write("temporary", "x").string();
        EXPECT_EXIT(interruptWhileWatching(path, signal), ::testing::KilledBySignal(signal), "");
        EXPECT_FALSE(fs::exists(path));
    }
}

TEST(InterruptCleanupTest, AnIgnoredSignalStaysIgnored) {
    TestSupport::Sandbox box;
    std::string path = box.write("temporary", "x").string();
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_IGN);  // as under nohup
            interruptWhileWatching(path, SIGHUP);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::exists(path));
}

TEST(InterruptCleanupTest, HeldBackUntilWatchedAndDefaultAfterwards) {
    TestSupport::Sandbox box;
    std::string path = box.write("temporary", "x").string();
    EXPECT_EXIT(
        {
            InterruptCleanup cleanup;
            std::raise(SIGTERM);  // held back: the file is not watched yet
            if (!fs::exists(path))
                std::exit(3);
            cleanup.watch(path);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_FALSE(fs::exists(path));
    {
        InterruptCleanup cleanup;
        cleanup.watch(path);
    }
    struct sigaction now {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace
