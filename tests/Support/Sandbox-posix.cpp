#include "Support/Sandbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace TestSupport {
namespace fs = std::filesystem;
namespace {

// The shell line that logs a fake interpreter's start.
std::string logStart(const fs::path& root) {
    // The expansion strips the directory, so /x/a/node is logged as node, without needing a
    // basename program on the search path.
    return "echo \"${0##*/}\" >> " + quote((root / "run" / "starts").string()) + "\n";
}

// The body of a chatterer whose descendant does `wait` before its first
// line.
std::string chatters(std::string_view wait) {
    return "PATH=/usr/bin:/bin\n"
           "echo 'Python 3.11.0'\n"
           ": > %RUN%/chatting\n"
           "(\n" +
           std::string(wait) +
           "  while [ -e %RUN%/chatting ]; do echo chatter; done\n"
           ") &\n"
           "exit 0\n";
}

}  // namespace

std::string quote(std::string_view word) {
    std::string quoted = "'";
    for (char c : word) {
        // A quote cannot be escaped inside single quotes, so it closes them, adds an escaped quote
        // and reopens them: it's becomes 'it'\''s'.
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted.push_back(c);
        }
    }
    return quoted + "'";
}

fs::path Sandbox::script(const fs::path& path, std::string_view body) const {
    fs::path target = path.is_absolute() ? path : work() / path;
    fs::create_directories(target.parent_path());
    {
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        std::string text(body);
        // The replacement is already quoted, so a body writes %RUN%/name without quotes of its
        // own.
        for (std::size_t at; (at = text.find("%RUN%")) != std::string::npos;) {
            text.replace(at, 5, quote((root_ / "run").string()));
        }
        out << "#!/bin/sh\n" << logStart(root_) << text;
    }
    fs::permissions(target, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    return target;
}

std::string Sandbox::invocation(const std::vector<std::string>& words,
                                const std::vector<std::string>& environment) const {
    // With -i the program sees only the given assignments, which env expects ahead of the program
    // name.
    std::string command = "env -i";
    auto add = [&command](std::string_view word) { command.append(" ").append(quote(word)); };
    for (const std::string& assignment : environment)
        add(assignment);
    add(TARNVEL_BINARY);
    for (const std::string& word : words)
        add(word);
    return command;
}

int Sandbox::shell(const std::string& command) const {
    // The braces make the whole command depend on the cd, and the newline ends its last line
    // before the closing brace.
    std::string full = "cd " + quote(work().string()) + " && { " + command + "\n}";
    // A shell started with SIGPIPE ignored cannot restore it, and the
    // program would inherit the ignoring: start from the default.
#ifdef SIGPIPE
    auto previous = std::signal(SIGPIPE, SIG_DFL);
#endif
    int status = std::system(full.c_str());
#ifdef SIGPIPE
    std::signal(SIGPIPE, previous);
#endif
    return status;
}

RunResult Sandbox::run(const std::vector<std::string>& words,
                       const std::vector<std::string>& environment) const {
    return capture(invocation(words, environment));
}

RunResult Sandbox::capture(const std::string& command) const {
    fs::path captured = root_ / "run";
    // The final echo makes the shell succeed even when the command fails, so the expectation below
    // covers only the directory change and the redirections. A bare exit in `command` would end
    // the shell before the status is written.
    std::string full = "{ " + command + "\n} >" + quote((captured / "out").string()) + " 2>" +
                       quote((captured / "err").string()) + "; echo $? >" +
                       quote((captured / "status").string());
    EXPECT_EQ(shell(full), 0) << full;
    RunResult result;
    std::istringstream(slurp(captured / "status")) >> result.status;
    result.out = slurp(captured / "out");
    result.err = slurp(captured / "err");
    return result;
}

bool Sandbox::isRunning(const std::string& name) const {
    std::istringstream in(slurp(root_ / "run" / name));
    std::string pid;
    in >> pid;
    EXPECT_FALSE(pid.empty()) << "no process id in " << name;
    // Signal 0 delivers nothing and only asks whether the process can be signalled.
    return !pid.empty() && shell("kill -0 " + quote(pid) + " 2>/dev/null") == 0;
}

namespace {

// The state letter of the process with the id `pid` ('R', 'S', 'Z' for a
// zombie...), or '\0' when there is no such process.
char stateOf(const std::string& pid) {
    std::string stat = slurp("/proc/" + pid + "/stat");
    std::size_t end = stat.rfind(") ");
    return end == std::string::npos ? '\0' : stat[end + 2];
}

}  // namespace

bool Sandbox::endsSoon(const std::string& name) const {
    std::string pid = slurp(root_ / "run" / name);
    while (!pid.empty() && pid.back() == '\n')
        pid.pop_back();
    EXPECT_FALSE(pid.empty()) << "no process id in " << name;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
        char state = stateOf(pid);
        if (state == '\0' || state == 'Z' || state == 'X')
            return true;
    }
    return false;
}

// Sends the default SIGTERM and returns without waiting for the process to end.
void Sandbox::kill(const std::string& name) const {
    shell("kill $(cat " + quote((root_ / "run" / name).string()) + ")");
}

std::string printsOnStdout(std::string_view text) {
    // As an argument to %s, the text keeps its percent signs and backslashes.
    return "printf '%s\\n' " + quote(text) + "\n";
}

std::string printsOnStderr(std::string_view text) {
    return "printf '%s\\n' " + quote(text) + " >&2\n";
}

std::string printsNothing() {
    return "exit 0\n";
}

std::string exitsWith(int code) {
    return "echo 'broken'\nexit " + std::to_string(code) + "\n";
}

// Each line is 99 characters and a line end, so 1000 lines make 100000 bytes.
std::string floods(std::size_t lines) {
    return "i=0\nwhile [ $i -lt " + std::to_string(lines) + " ]; do echo " + std::string(99, 'x') +
           "; i=$((i + 1)); done\n";
}

std::string hangs() {
    // exec lets sleep take over the shell's process, so the id written just before is the one to
    // kill. PATH is set here so that sleep is found whatever search path the script was given.
    return "echo $$ > %RUN%/hung.pid\nPATH=/usr/bin:/bin exec sleep 600\n";
}

std::vector<Chatterer> chatterers() {
    // A zombie still counts for kill -0: the wait ends once it is reaped.
    const std::string afterTheEnd =
        "  while [ -e %RUN%/chatting ] && kill -0 $$ 2>/dev/null; do sleep 0.01; done\n";
    const std::size_t pipeHolds = 16 * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return {
        {"writing at once", chatters(""), pipeHolds},
        {"writing after the end", chatters(afterTheEnd), 0},
    };
}

}  // namespace TestSupport
