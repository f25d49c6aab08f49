#include "Platform/Descriptor-posix.h"
#include "Platform/InterruptCleanup.h"
#include "Platform/Process.h"
#include "Platform/ProcessOutput.h"
#include "Platform/SignalPolicy.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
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
// input empty, every other descriptor of ours closed, the signals that we
// ignore by policy back at their defaults, and a process group of its own,
// which the time limit can end whole.
class SpawnSetup {
  public:
    explicit SpawnSetup(int writeEnd) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_adddup2(&actions_, writeEnd, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions_, writeEnd, STDERR_FILENO);
        posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
        posix_spawnattr_init(&attributes_);
        sigset_t defaults = SignalPolicy::ignored();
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

    // One read of at most `atMost` bytes from the pipe; how many it took,
    // 0 at the end of the output (or a read error, which ends it just the
    // same).
    std::size_t readSome(Result& result, std::size_t atMost = READ_CHUNK) {
        for (;;) {
            ssize_t n = ::read(fd_, buffer_.data(), std::min(atMost, buffer_.size()));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return 0;
            keepOutput(result, std::string_view(buffer_.data(), static_cast<std::size_t>(n)));
            return static_cast<std::size_t>(n);
        }
    }

    // Takes the bytes that the pipe holds at this moment and no more: the
    // reads cannot wait, and a writer cannot keep them going.
    void takeHeld(Result& result) {
        int held = 0;
        if (::ioctl(fd_, FIONREAD, &held) != 0)
            return;
        for (auto left = static_cast<std::size_t>(std::max(held, 0)); left > 0;) {
            std::size_t got = readSome(result, left);
            if (got == 0)
                return;
            left -= got;
        }
    }

    // Reads until the end of the output, waiting for it until `until`;
    // false when the pipe was still open then.
    bool readToEndBy(Clock::time_point until, Result& result) {
        while (Clock::now() < until) {
            pollfd watch{fd_, POLLIN, 0};
            int ready = ::poll(&watch, 1, millisecondsLeft(until, 1000));
            if (ready < 0 && errno != EINTR)
                return false;
            if (ready > 0 && readSome(result) == 0)
                return true;
        }
        return false;
    }

  private:
    int fd_;
    std::vector<char> buffer_;
};

// A descriptor of the child that becomes readable when it ends, so that one
// poll waits for its output and its end alike; -1 where the system offers
// none (Linux before 5.3, or a sandbox that forbids it).
int openEndWatch(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

// The child, watched for its end.
class Child {
  public:
    explicit Child(pid_t pid) : pid_(pid), endWatch_(openEndWatch(pid)) {}

    pid_t pid() const { return pid_; }
    int endWatch() const { return endWatch_.get(); }
    // How long one wait for output may last before the child is looked at
    // again: without the end watch, only looking tells that it has ended.
    int pause() const { return endWatch_.valid() ? 1000 : 10; }

    // True once the child has ended (or can no longer be waited for). It
    // stays unreaped, so its process id, which is also its group's, cannot
    // pass to another process yet.
    bool ended() const {
        siginfo_t info{};
        int failed;
        do {
            failed = ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT);
        } while (failed != 0 && errno == EINTR);
        return failed != 0 || info.si_pid == pid_;
    }

  private:
    pid_t pid_;
    Descriptor endWatch_;
};

// Waits, with short pauses, for the child to end by `deadline`; false when
// it was still there then.
bool endedBy(const Child& child, Clock::time_point deadline) {
    for (int pause = 1; !child.ended(); pause = std::min(pause * 2, 10)) {
        if (Clock::now() >= deadline)
            return false;
        ::poll(nullptr, 0, std::min(pause, millisecondsLeft(deadline, 10)));
    }
    return true;
}

// The exit code of a child that has ended, which frees its process id.
int reap(pid_t pid) {
    int status = 0;
    pid_t got;
    do {
        got = ::waitpid(pid, &status, WNOHANG);
    } while (got < 0 && errno == EINTR);
    return got == pid ? exitCodeOf(status) : -1;
}

// How long a killed child may take to end before we stop waiting for it.
constexpr std::chrono::milliseconds KILL_GRACE{1000};

// Kills the child's process group at the time limit, which ends what the
// child started as well, unless it moved to a group of its own; and the
// child itself, should it have left the group; then waits the grace for it
// to end. A child that we may not signal (a set-user-ID program that took
// its owner's identity whole) or that does not die in time is left to the
// system: the time limit bounds our wait whatever it does. True when the
// child has ended (it stays unreaped).
bool killAtLimit(const Child& child, Result& result) {
    result.timedOut = true;
    bool signalled = ::kill(-child.pid(), SIGKILL) == 0;
    signalled = ::kill(child.pid(), SIGKILL) == 0 || signalled;
    return signalled && endedBy(child, Clock::now() + KILL_GRACE);
}

// How long the output may stay open after the child has ended.
constexpr std::chrono::milliseconds LATE_GRACE{100};

// Once the child has ended, all it wrote is in the pipe; a descendant of it
// may go on writing there, or hold the pipe open, for as long as it likes.
// Takes what the pipe holds now, then waits a moment for the pipe's end: a
// descendant that finishes its output by then counts as part of the child
// (a launcher that hands over to the real program), one that does not is
// neither waited for nor heard.
void takeTheRest(OutputReader& reader, Result& result) {
    reader.takeHeld(result);
    std::size_t kept = result.output.size();
    if (!reader.readToEndBy(Clock::now() + LATE_GRACE, result))
        result.output.resize(kept);
}

// Reads the output while the child runs, until the child ends, all within
// the deadline. False when the deadline passed first.
bool collect(const Child& child, OutputReader& reader, Clock::time_point deadline, Result& result) {
    for (bool open = true; open;) {
        if (child.ended()) {
            takeTheRest(reader, result);
            break;
        }
        if (Clock::now() >= deadline)
            return false;
        pollfd watch[] = {{reader.fd(), POLLIN, 0}, {child.endWatch(), POLLIN, 0}};
        int ready = ::poll(watch, 2, millisecondsLeft(deadline, child.pause()));
        if (ready < 0 && errno != EINTR)
            open = false;
        else if (ready > 0 && watch[0].revents != 0)
            open = reader.readSome(result) > 0;
    }
    return endedBy(child, deadline);
}

// Follows the child until it ends, or ends it at the deadline; it stays
// unreaped. True when it has ended.
bool supervise(pid_t pid, int readEnd, Clock::time_point deadline, Result& result) {
    Child child(pid);
    OutputReader reader(readEnd);
    return collect(child, reader, deadline, result) || killAtLimit(child, result);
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
    bool ended = false;
    {
        // A signal that ends us while the child runs ends its group too: as a
        // group of its own, a Ctrl-C at the terminal would miss it. The child
        // is reaped only after this scope, so that the group's id cannot
        // pass to another process while a signal may still go to it.
        InterruptCleanup interrupts;
        int failed;
        {
            SpawnSetup setup(pipeEnds[1]);
            failed = ::posix_spawn(&pid, path.c_str(), setup.actions(), setup.attributes(), argv,
                                   environ);
        }
        ::close(pipeEnds[1]);
        if (failed == 0) {
            result.started = true;
            interrupts.watchGroup(pid);
            ended = supervise(pid, pipeEnds[0], deadline, result);
        }
    }
    if (ended) {
        int exitCode = reap(pid);
        if (!result.timedOut)
            result.exitCode = exitCode;
    }
    ::close(pipeEnds[0]);
    return result;
}

}  // namespace Platform::Process
