/*
 * Pins down how a runner's result becomes a pass or fail and a version text. A check passes only
 * for a program that started, ended in time and exited with 0, whereas the version text needs just
 * the first two. The table feeds fixed results through a local runner, and the second test counts
 * the starts.
 */
#include "Runtime/Validator.h"
#include "Support/FakeRunner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TestSupport::FakeRunner;

TEST(ValidatorTest, CheckAndVersion) {
    struct Row {
        const char* name;
        bool started, timedOut;
        int exitCode;
        std::string output;
        bool check;
        std::string version;
    };
    // Silence with exit code 0 passes and gives an empty version, not "unknown". Outer blanks and
    // line ends go, inner ones stay. The malformed literal is split because "\xff1" would be read
    // as one hex escape; the stray byte becomes U+FFFD, which is EF BF BD in UTF-8.
    const Row rows[] = {
        {"plain", true, false, 0, "v20.11.0\n", true, "v20.11.0"},
        {"CR LF stripped", true, false, 0, "Python 3.12.1\r\n", true, "Python 3.12.1"},
        {"inner lines kept", true, false, 0, "  Tool 1\nbuild 7\n\n", true, "Tool 1\nbuild 7"},
        {"silent", true, false, 0, "", true, ""},
        {"malformed bytes replaced", true, false, 0,
         "v\xff"
         "1",
         true,
         "v\xEF\xBF\xBD"
         "1"},
        {"failing still has a version", true, false, 2, "broken\n", false, "broken"},
        {"killed by a signal", true, false, 137, "", false, ""},
        {"cut off at the limit", true, true, -1, "partial", false, "unknown"},
        {"not started", false, false, -1, "", false, "unknown"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // FakeRunner cannot combine a time-out with output, which the "cut off" row needs, so this
        // runner returns whatever result the row sets.
        struct Scripted : Runtime::Runner {
            Platform::Process::Result result;
            Platform::Process::Result run(std::string_view, std::string_view) const override {
                return result;
            }
        } runner;
        runner.result.started = row.started;
        runner.result.timedOut = row.timedOut;
        runner.result.exitCode = row.exitCode;
        runner.result.output = row.output;
        EXPECT_EQ(Runtime::Validator::check("/x/tool", runner), row.check);
        EXPECT_EQ(Runtime::Validator::version("/x/tool", runner), row.version);
    }
}

// Nothing is remembered between calls: check and version each start the program exactly once.
TEST(ValidatorTest, AsksForTheVersionOnce) {
    FakeRunner runner;
    runner.answers("/x/node", "v1");
    Runtime::Validator::check("/x/node", runner);
    Runtime::Validator::version("/x/node", runner);
    EXPECT_EQ(runner.starts(),
              (std::vector<std::string>{"/x/node --version", "/x/node --version"}));
}

}  // namespace
