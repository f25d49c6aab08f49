#include "Platform/CommandLine.h"
#include "Platform/Handle-win32.h"
#include "Platform/Process.h"
#include "Platform/ProcessOutput.h"
#include "Platform/Utf16.h"

#include <algorithm>
#include <atomic>
#include <vector>
#include <windows.h>

namespace Platform::Process {
namespace {

using Clock = std::chrono::steady_clock;

// The program's own name is split by quotes alone (no backslash rules), and
// a file name cannot hold a quote: quoting it whole is always right.
std::wstring commandLine(std::wstring_view program, std::wstring_view argument) {
    return L"\"" + std::wstring(program) + L"\" " + CommandLine::quoteArgument(argument);
}

// The read end (ours, overlapped, so that reading can wait with a time
// limit) and the write end (the child's standard output and error) of a
// fresh one-way pipe. Only the write end can be inherited.
bool makePipe(Handle& readEnd, Handle& writeEnd) {
    static std::atomic<unsigned> counter{0};
    std::wstring name = L"\\\\.\\pipe\\tarnvel-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                        std::to_wstring(counter++);
    readEnd.reset(CreateNamedPipeW(
        name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 65536, 65536, 0, nullptr));
    if (!readEnd.valid())
        return false;
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    writeEnd.reset(CreateFileW(name.c_str(), GENERIC_WRITE, 0, &inherit, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    return writeEnd.valid();
}

// Sets the job's basic limits to `flags`.
void limitJob(HANDLE job, DWORD flags) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = flags;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
}

// A job holds the child and whatever it starts, so that the time limit can
// end them all. While the child runs, closing the job ends them too: should
// we be killed, the handle closes with us and no interpreter outlives us.
HANDLE makeJob() {
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job != nullptr)
        limitJob(job, JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE);
    return job;
}

// A child that ended in time leaves its descendants alone: closing the job
// must no longer end them.
void releaseJob(const Handle& job) {
    if (job.valid())
        limitJob(job.get(), 0);
}

// Starts the child with `input` and `output` as the only handles it
// inherits, suspended until it is in `job`. Answers whether it is in the
// job; `process.hProcess` stays null when it could not be started.
bool start(std::wstring_view program, std::wstring_view argument, HANDLE input, HANDLE output,
           HANDLE job, PROCESS_INFORMATION& process) {
    HANDLE inherited[] = {input, output};
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::string storage(size, '\0');
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
    if (!InitializeProcThreadAttributeList(attributes, 1, 0, &size))
        return false;
    bool listed = UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                            inherited, sizeof inherited, nullptr, nullptr);
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = input;
    startup.StartupInfo.hStdOutput = output;
    startup.StartupInfo.hStdError = output;
    startup.lpAttributeList = listed ? attributes : nullptr;
    std::wstring application(program);
    std::wstring line = commandLine(program, argument);
    DWORD flags = CREATE_SUSPENDED | CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT |
                  (listed ? EXTENDED_STARTUPINFO_PRESENT : 0);
    bool started = CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, TRUE, flags,
                                  nullptr, nullptr, &startup.StartupInfo, &process);
    DeleteProcThreadAttributeList(attributes);
    if (!started)
        return false;
    // Without the job (it could not be made, or this process's own job
    // forbids it) the time limit ends the child alone.
    if (job != nullptr && !AssignProcessToJobObject(job, process.hProcess))
        job = nullptr;
    ResumeThread(process.hThread);
    return job != nullptr;
}

DWORD millisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<DWORD>(std::clamp<long long>(left.count(), 0, 24LL * 3600 * 1000));
}

// Reads the child's output with one overlapped read at a time.
class Reader {
  public:
    explicit Reader(HANDLE pipe)
        : pipe_(pipe), event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)), buffer_(READ_CHUNK) {
        overlapped_.hEvent = event_.get();
    }
    ~Reader() {
        if (pending_) {
            CancelIoEx(pipe_, &overlapped_);
            DWORD ignored = 0;
            GetOverlappedResult(pipe_, &overlapped_, &ignored, TRUE);
        }
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    HANDLE event() const { return event_.get(); }

    // Makes sure a read is under way; false at the end of the output.
    bool arm() {
        if (pending_)
            return true;
        ResetEvent(event_.get());
        if (ReadFile(pipe_, buffer_.data(), static_cast<DWORD>(buffer_.size()), nullptr,
                     &overlapped_) ||
            GetLastError() == ERROR_IO_PENDING) {
            pending_ = true;
            return true;
        }
        return false;  // broken pipe: every writer has closed its end
    }

    // Takes a finished read into `result`; false at the end of the output.
    bool finish(Result& result) {
        DWORD got = 0;
        pending_ = false;
        if (!GetOverlappedResult(pipe_, &overlapped_, &got, FALSE))
            return false;
        keepOutput(result, std::string_view(buffer_.data(), got));
        return true;
    }

    // Takes what the pipe holds now without waiting for more.
    void drain(Result& result) {
        for (;;) {
            if (pending_ && WaitForSingleObject(event_.get(), 0) != WAIT_OBJECT_0)
                return;
            if (pending_ && !finish(result))
                return;
            DWORD available = 0;
            if (!PeekNamedPipe(pipe_, nullptr, 0, nullptr, &available, nullptr) || available == 0 ||
                !arm())
                return;
            WaitForSingleObject(event_.get(), 1000);
        }
    }

  private:
    HANDLE pipe_;
    Handle event_;
    OVERLAPPED overlapped_{};
    bool pending_ = false;
    std::vector<char> buffer_;  // off the stack: it may be small
};

// Reads the output to its end while the child runs, then waits for the
// child, all within the deadline. False when the deadline passed first.
// Once the child has ended, what it wrote is all in the pipe: a descendant
// that still holds the pipe open is not waited for.
bool collect(HANDLE process, HANDLE pipe, Clock::time_point deadline, Result& result) {
    Reader reader(pipe);
    while (reader.arm()) {
        HANDLE events[] = {reader.event(), process};
        DWORD woke = WaitForMultipleObjects(2, events, FALSE, millisecondsLeft(deadline));
        if (woke == WAIT_OBJECT_0) {
            if (!reader.finish(result))
                break;
        } else if (woke == WAIT_OBJECT_0 + 1) {
            reader.drain(result);
            return true;
        } else {
            return false;
        }
    }
    return WaitForSingleObject(process, millisecondsLeft(deadline)) == WAIT_OBJECT_0;
}

}  // namespace

Result run(std::string_view program, std::string_view argument, std::chrono::milliseconds limit) {
    Result result;
    Clock::time_point deadline = Clock::now() + limit;
    Handle readEnd;
    Handle writeEnd;
    if (!makePipe(readEnd, writeEnd))
        return result;
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Handle input(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr));
    if (!input.valid())
        return result;
    Handle job(makeJob());
    PROCESS_INFORMATION started{};
    const bool inJob = start(Utf16::fromUtf8(program), Utf16::fromUtf8(argument), input.get(),
                             writeEnd.get(), job.valid() ? job.get() : nullptr, started);
    if (started.hProcess == nullptr)
        return result;
    Handle process(started.hProcess);
    Handle thread(started.hThread);
    writeEnd.reset();
    input.reset();
    result.started = true;
    if (collect(process.get(), readEnd.get(), deadline, result)) {
        releaseJob(job);
        DWORD code = 0;
        result.exitCode = GetExitCodeProcess(process.get(), &code) ? static_cast<int>(code) : -1;
        return result;
    }
    if (!inJob || !TerminateJobObject(job.get(), 1))
        TerminateProcess(process.get(), 1);
    WaitForSingleObject(process.get(), 5000);
    result.timedOut = true;
    result.exitCode = -1;
    return result;
}

}  // namespace Platform::Process
