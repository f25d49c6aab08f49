#include "Platform/CommandLine.h"
#include "Platform/Utf16.h"
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <windows.h>

namespace TestSupport {
namespace fs = std::filesystem;
namespace {

// The build names its outputs by the build machine's paths. A cross build
// run under Wine sees the build machine's root as drive Z:.
fs::path builtFile(const char* path) {
    std::string text(path);
    // "/build/t.exe" becomes "Z:\build\t.exe"; a path that already has a drive letter keeps it.
    if (!text.empty() && text.front() == '/')
        text = "Z:" + text;
    return fs::path(text).make_preferred();
}

// An environment block holding exactly `assignments`.
std::wstring environmentBlock(const std::vector<std::string>& assignments) {
    std::wstring block;
    for (const std::string& assignment : assignments) {
        block += Platform::Utf16::fromUtf8(assignment);
        block.push_back(L'\0');
    }
    // The block ends at an empty string. Two terminators are needed for an empty list, which has
    // no entry to supply the first.
    block.push_back(L'\0');
    block.push_back(L'\0');
    return block;
}

// The handle must be marked inheritable, or the child would not receive it as a standard stream.
// Sharing lets the file be opened again while another process still holds it.
HANDLE inheritable(const fs::path& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::string quote(std::string_view word) {
    // fs::path serves here to convert the quoted UTF-16 text to a narrow string.
    return fs::path(Platform::CommandLine::quoteArgument(Platform::Utf16::fromUtf8(word))).string();
}

fs::path Sandbox::script(const fs::path& path, std::string_view body) const {
    fs::path target = path.is_absolute() ? path : work() / path;
    fs::create_directories(target.parent_path());
    fs::copy_file(builtFile(FAKE_INTERPRETER), target, fs::copy_options::overwrite_existing);
    std::string text(body);
    // The path goes in without quotes, because the interpreter takes the rest of a step's line as
    // it stands, blanks included.
    for (std::size_t at; (at = text.find("%RUN%")) != std::string::npos;)
        text.replace(at, 5, (root_ / "run").string());
    // The suffix is added to the full name, so node.exe reads node.exe.reply. Binary mode keeps
    // carriage returns out of the steps, which are read back in binary too.
    std::ofstream out(fs::path(target.wstring() + L".reply"), std::ios::binary | std::ios::trunc);
    // Logging is the first step, so the start is recorded even if a later step hangs or exits.
    out << "log " << (root_ / "run" / "starts").string() << "\n" << text;
    return target;
}

std::string Sandbox::invocation(const std::vector<std::string>&,
                                const std::vector<std::string>&) const {
    ADD_FAILURE() << "no shell on this platform";
    return "";
}

int Sandbox::shell(const std::string&) const {
    ADD_FAILURE() << "no shell on this platform";
    // A non-zero value, so a caller that tests for success does not see one.
    return -1;
}

RunResult Sandbox::capture(const std::string&) const {
    ADD_FAILURE() << "no shell on this platform";
    return RunResult{};
}

RunResult Sandbox::run(const std::vector<std::string>& words,
                       const std::vector<std::string>& environment) const {
    const fs::path program = builtFile(TARNVEL_BINARY);
    // The program's own path comes first on the line, as the child takes its first word for the
    // program name. CreateProcessW may write to this buffer, hence a modifiable string.
    std::wstring line = Platform::CommandLine::quoteArgument(program.wstring());
    for (const std::string& word : words)
        line += L" " + Platform::CommandLine::quoteArgument(Platform::Utf16::fromUtf8(word));
    std::wstring block = environmentBlock(environment);
    const fs::path captured = root_ / "run";
    HANDLE out = inheritable(captured / "out", GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE err = inheritable(captured / "err", GENERIC_WRITE, CREATE_ALWAYS);
    // Reading from NUL meets the end of input at once, so a program that reads its input does not
    // wait.
    HANDLE in = inheritable("NUL", GENERIC_READ, OPEN_EXISTING);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    std::wstring directory = work().wstring();
    BOOL started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                                  CREATE_UNICODE_ENVIRONMENT, block.data(), directory.c_str(),
                                  &startup, &process);
    // The child holds its own inherited copies by now, so these can go whether or not the start
    // succeeded.
    CloseHandle(out);
    CloseHandle(err);
    CloseHandle(in);
    RunResult result;
    EXPECT_TRUE(started) << "cannot start " << program << ": error " << GetLastError();
    if (!started)
        return result;
    // The limit is two minutes; a program still running then fails the test instead of blocking
    // it.
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 120000), WAIT_OBJECT_0);
    DWORD code = 0;
    if (GetExitCodeProcess(process.hProcess, &code))
        result.status = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    result.out = slurp(captured / "out");
    result.err = slurp(captured / "err");
    return result;
}

bool Sandbox::isRunning(const std::string& name) const {
    std::istringstream in(slurp(root_ / "run" / name));
    DWORD pid = 0;
    in >> pid;
    EXPECT_NE(pid, 0u) << "no process id in " << name;
    // A null handle is taken to mean that the process is gone. SYNCHRONIZE is the only right the
    // wait below needs.
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (process == nullptr)
        return false;
    // A process handle is signalled once the process has ended, so a zero wait that times out
    // means it is still running.
    bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

bool Sandbox::endsSoon(const std::string&) const {
    ADD_FAILURE() << "no /proc on this platform";
    return false;
}

void Sandbox::kill(const std::string& name) const {
    std::istringstream in(slurp(root_ / "run" / name));
    DWORD pid = 0;
    in >> pid;
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
    if (process == nullptr)
        return;
    TerminateProcess(process, 1);
    WaitForSingleObject(process, 120000);
    CloseHandle(process);
}

std::string printsOnStdout(std::string_view text) {
    // The steps are read line by line, so the text has to fit on one line.
    return "out " + std::string(text) + "\n";
}

std::string printsOnStderr(std::string_view text) {
    return "err " + std::string(text) + "\n";
}

std::string printsNothing() {
    return "exit 0\n";
}

std::string exitsWith(int code) {
    return "out broken\nexit " + std::to_string(code) + "\n";
}

std::string floods(std::size_t lines) {
    return "flood " + std::to_string(lines) + "\n";
}

std::string hangs() {
    // The interpreter writes its own id and then sleeps itself, for 600000 ms or ten minutes, so
    // kill("hung.pid") ends the sleeper directly. script() fills in %RUN%.
    return "pid %RUN%\\hung.pid\nsleep 600000\n";
}

std::vector<Chatterer> chatterers() {
    ADD_FAILURE() << "no shell on this platform";
    return {};
}

}  // namespace TestSupport
