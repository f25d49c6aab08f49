#include "Platform/Process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
// back to their defaults (we ignore them, and an ignored signal survives exec).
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
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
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

void keep(Result& result, const char* bytes, std::size_t count) {
    std::size_t room = MAX_OUTPUT - std::min(MAX_OUTPUT, result.output.size());
    result.output.append(bytes, std::min(room, count));
}

// One read from the pipe; false at the end of the output (or a read error,
// which ends it just the same).
bool readSome(int fd, Result& result) {
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        keep(result, buffer, static_cast<std::size_t>(n));
        return true;
    }
}

// True once the child has ended and been reaped, its code in `result`.
bool reaped(pid_t pid, Result& result) {
    int status = 0;
    pid_t got;
    do {
        got = ::waitpid(pid, &status, WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == 0)
        return false;
    result.exitCode = got == pid ? exitCodeOf(status) : -1;
    return true;
}

void killAndReap(pid_t pid, Result& result) {
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.timedOut = true;
    result.exitCode = -1;
}

// Takes whatever is still in the pipe without waiting for more: after the
// child has ended, a descendant of it may hold the pipe open indefinitely.
void drain(int fd, Result& result) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    while (readSome(fd, result)) {
    }
}

// Reads the output to its end while the child runs, then waits for the
// child, all within the deadline. False when the deadline passed first.
bool collect(pid_t pid, int fd, Clock::time_point deadline, Result& result) {
    for (bool open = true; open;) {
        if (Clock::now() >= deadline)
            return false;
        pollfd watch{fd, POLLIN, 0};
        int ready = ::poll(&watch, 1, millisecondsLeft(deadline, 100));
        if (ready > 0) {
            open = readSome(fd, result);
        } else if (ready < 0 && errno != EINTR) {
            open = false;
        } else if (reaped(pid, result)) {
            // Quiet pipe, child gone: what it wrote is all in the pipe now.
            drain(fd, result);
            return true;
        }
    }
    for (int pause = 1; !reaped(pid, result); pause = std::min(pause * 2, 10)) {
        if (Clock::now() >= deadline)
            return false;
        ::poll(nullptr, 0, std::min(pause, millisecondsLeft(deadline, 10)));
    }
    return true;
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
        if (!collect(pid, pipeEnds[0], deadline, result))
            killAndReap(pid, result);
    }
    ::close(pipeEnds[0]);
    return result;
}

}  // namespace Platform::Process
