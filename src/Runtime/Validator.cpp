/*
 * Runs an interpreter with one fixed argument and judges the result, either by how the process
 * ended or by its output. Both functions go through the Runner they are given, and each call asks
 * it for a fresh run.
 */
#include "Runtime/Validator.h"

#include "Utils/Text.h"

namespace Runtime {
namespace {

constexpr std::string_view VERSION_ARGUMENT = "--version";

class SystemRunner : public Runner {
  public:
    Platform::Process::Result run(std::string_view program,
                                  std::string_view argument) const override {
        return Platform::Process::run(program, argument, Validator::TIME_LIMIT);
    }
};

}  // namespace

const Runner& systemRunner() {
    // Built on the first call and kept until program exit, so a Finder can hold the reference.
    static const SystemRunner runner;
    return runner;
}

namespace Validator {

bool check(std::string_view path, const Runner& runner) {
    Platform::Process::Result result = runner.run(path, VERSION_ARGUMENT);
    return result.started && !result.timedOut && result.exitCode == 0;
}

std::string version(std::string_view path, const Runner& runner) {
    Platform::Process::Result result = runner.run(path, VERSION_ARGUMENT);
    if (!result.started || result.timedOut)
        return "unknown";
    return std::string(Utils::Text::strip(Utils::Text::decodeLossy(result.output)));
}

}  // namespace Validator
}  // namespace Runtime
