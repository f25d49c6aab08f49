#pragma once
// A process runner that starts nothing: it answers from a table of programs
// and records every start, so interpreter discovery can be tested without
// real processes.

#include "Runtime/Validator.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

class FakeRunner : public Runtime::Runner {
  public:
    // `program` answers with `output` and `exitCode`.
    void answers(const std::string& program, std::string output, int exitCode = 0) {
        Platform::Process::Result result;
        result.started = true;
        result.exitCode = exitCode;
        result.output = std::move(output);
        results_[program] = result;
    }
    // `program` is still running at the time limit.
    void hangs(const std::string& program) {
        Platform::Process::Result result;
        result.started = true;
        result.timedOut = true;
        results_[program] = result;
    }

    // A program not in the table cannot be started.
    Platform::Process::Result run(std::string_view program,
                                  std::string_view argument) const override {
        starts_.push_back(std::string(program) + " " + std::string(argument));
        auto found = results_.find(std::string(program));
        return found == results_.end() ? Platform::Process::Result{} : found->second;
    }

    // Every start so far, "program argument", in order.
    const std::vector<std::string>& starts() const { return starts_; }

  private:
    std::map<std::string, Platform::Process::Result> results_;
    mutable std::vector<std::string> starts_;
};

}  // namespace TestSupport
