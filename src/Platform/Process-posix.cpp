#include "Platform/Process.h"
#include "Platform/ProcessOutput.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace Platform::Process {
namespace {

using Clock = std::chrono::steady_clock;

int exitCodeOf(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// The child's view: output and errors into the pipe's write end, standard
// input empty, every other descriptor of ours closed, SIGPIPE and SIGXFSZ
// back to their defaults (we ignore them, and an ignored signal survives exec),
// and a process group of its own, which the time limit can end whole.
class SpawnSetup {
  public:
    explicit SpawnSetup(int writeEnd) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_adddup2(&actions_, writeEnd, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions_, writeEnd, STDERR_FILENO);
        posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
        posix_spawnattr_init(&attributes_);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigaddset(&defaults, SIGXFSZ);
        posix_spawnattr_setsigdefault(&attributes_, &defaults);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setpgroup(&attributes_, 0);
        posix_spawnattr_setflags(
            &attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

  private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

int millisecondsLeft(Clock::time_point deadline, int atMost) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, atMost));
}

// Reads the child's output through one buffer, kept off the stack.
class OutputReader {
  public:
    explicit OutputReader(int fd) : fd_(fd), buffer_(READ_CHUNK) {}

    int fd() const { return fd_; }

    // One read from the pipe; false at the end of the output (or a read
    // error, which ends it just the same).
    bool readSome(Result& result) {
        for (;;) {
            ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            keepOutput(result, std::string_view(buffer_.data(), static_cast<std::size_t>(n)));
            return true;
        }
    }

    // Takes whatever is still in the pipe without waiting for more: after
    // the child has ended, a descendant of it may hold the pipe open
    // indefinitely.
    void drain(Result& result) {
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
        while (readSome(result)) {
        }
    }

  private:
    int fd_;
    std::vector<char> buffer_;
};

// True once the child has ended and been reaped, its code in `exitCode`.
bool reaped(pid_t pid, int& exitCode) {
    int status = 0;
    pid_t got;
    do {
        got = ::waitpid(pid, &status, WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == 0)
        return false;
    exitCode = got == pid ? exitCodeOf(status) : -1;
    return true;
}

// Waits, with short pauses, for the child to end by `deadline`; false when
// it was still there then.
bool reapedBy(pid_t pid, Clock::time_point deadline, int& exitCode) {
    for (int pause = 1; !reaped(pid, exitCode); pause = std::min(pause * 2, 10)) {
        if (Clock::now() >= deadline)
            return false;
        ::poll(nullptr, 0, std::min(pause, millisecondsLeft(deadline, 10)));
    }
    return true;
}

// How long a killed child may take to end before we stop waiting for it.
constexpr std::chrono::milliseconds KILL_GRACE{1000};

// Kills the child's process group at the time limit, which ends what the
// child started as well, unless it moved to a group of its own; and the
// child itself, should it have left the group. Reaps the child when it ends
// within the grace. A child that we may not signal (a set-user-ID program
// that took its owner's identity whole) or that does not die in time is
// left to the system: the time limit bounds our wait whatever it does.
void killAtLimit(pid_t pid, Result& result) {
    result.timedOut = true;
    bool signalled = ::kill(-pid, SIGKILL) == 0;
    signalled = ::kill(pid, SIGKILL) == 0 || signalled;
    int ignored = -1;
    if (signalled)
        reapedBy(pid, Clock::now() + KILL_GRACE, ignored);
    result.exitCode = -1;
}

// Reads the output to its end while the child runs, then waits for the
// child, all within the deadline. False when the deadline passed first.
bool collect(pid_t pid, OutputReader& reader, Clock::time_point deadline, Result& result) {
    for (bool open = true; open;) {
        if (Clock::now() >= deadline)
            return false;
        pollfd watch{reader.fd(), POLLIN, 0};
        int ready = ::poll(&watch, 1, millisecondsLeft(deadline, 100));
        if (ready > 0) {
            open = reader.readSome(result);
        } else if (ready < 0 && errno != EINTR) {
            open = false;
        } else if (reaped(pid, result.exitCode)) {
            // Quiet pipe, child gone: what it wrote is all in the pipe now.
            reader.drain(result);
            return true;
        }
    }
    return reapedBy(pid, deadline, result.exitCode);
}

}  // namespace

Result run(std::string_view program, std::string_view argument, std::chrono::milliseconds limit) {
    Result result;
    Clock::time_point deadline = Clock::now() + limit;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return result;
    std::string path(program);
    std::string word(argument);
    char* argv[] = {path.data(), word.data(), nullptr};
    pid_t pid = 0;
    int failed;
    {
        SpawnSetup setup(pipeEnds[1]);
        failed =
            ::posix_spawn(&pid, path.c_str(), setup.actions(), setup.attributes(), argv, environ);
    }
    ::close(pipeEnds[1]);
    if (failed == 0) {
        result.started = true;
        OutputReader reader(pipeEnds[0]);
        if (!collect(pid, reader, deadline, result))
            killAtLimit(pid, result);
    }
    ::close(pipeEnds[0]);
    return result;
}

}  // namespace Platform::Process
