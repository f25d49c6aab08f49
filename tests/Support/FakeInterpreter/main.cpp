// A stand-in interpreter for the Windows tests. Copied under any name
// (node.exe, python3, ...), it follows the script in the file of the same
// name plus ".reply" beside it, one step a line:
//   log PATH     append this program's file name and a line end to PATH
//   pid PATH     write this process's id to PATH
//   out TEXT     TEXT and "\n" on standard output
//   err TEXT     TEXT and "\n" on standard error
//   flood N      N lines of 99 "x" on standard output
//   args         one line per argument after the program name: "[" word "]"
//   input        "input: " and the number of bytes on standard input
//   sleep MS     wait MS milliseconds
//   spawn NAME PATH  start the program NAME beside this one, inheriting
//                every inheritable handle (our output too), write its
//                process id to PATH, and leave it running
//   signal H     set the event whose handle value is H, had it been
//                inherited (another handle of that value: no harm done)
//   exit N       end with exit code N
// The end of the script ends the program with exit code 0.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <windows.h>

namespace {

std::wstring wide(const std::string& text) {
    int units =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                        units);
    return result;
}

std::string narrow(const std::wstring& text) {
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                    0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                        bytes, nullptr, nullptr);
    return result;
}

void write(DWORD stream, const std::string& bytes) {
    DWORD written = 0;
    WriteFile(GetStdHandle(stream), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
              nullptr);
}

void append(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileW(wide(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::wstring ownPath() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

std::string inputSize() {
    std::size_t total = 0;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) &&
           got > 0)
        total += got;
    return "input: " + std::to_string(total) + "\n";
}

std::string arguments() {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::string lines;
    for (int i = 1; i < count; ++i)
        lines.append("[").append(narrow(words[i])).append("]\n");
    LocalFree(words);
    return lines;
}

void spawn(const std::wstring& self, const std::string& name, const std::string& pidFile) {
    std::wstring program = self.substr(0, self.find_last_of(L"\\/") + 1) + wide(name);
    std::wstring line = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &process)) {
        append(pidFile, std::to_string(process.dwProcessId) + "\n");
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

void signal(const std::string& value) {
    SetEvent(reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(std::stoull(value))));
}

}  // namespace

int main() {
    const std::wstring self = ownPath();
    const std::string name = narrow(self.substr(self.find_last_of(L"\\/") + 1));
    std::ifstream script(std::filesystem::path(self + L".reply"), std::ios::binary);
    for (std::string line; std::getline(script, line);) {
        std::size_t blank = line.find(' ');
        std::string step = line.substr(0, blank);
        std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (step == "log") {
            append(rest, name + "\n");
        } else if (step == "pid") {
            append(rest, std::to_string(GetCurrentProcessId()) + "\n");
        } else if (step == "out") {
            write(STD_OUTPUT_HANDLE, rest + "\n");
        } else if (step == "err") {
            write(STD_ERROR_HANDLE, rest + "\n");
        } else if (step == "flood") {
            const std::string x(99, 'x');
            for (long i = std::stol(rest); i > 0; --i)
                write(STD_OUTPUT_HANDLE, x + "\n");
        } else if (step == "args") {
            write(STD_OUTPUT_HANDLE, arguments());
        } else if (step == "input") {
            write(STD_OUTPUT_HANDLE, inputSize());
        } else if (step == "sleep") {
            Sleep(static_cast<DWORD>(std::stoul(rest)));
        } else if (step == "spawn") {
            std::size_t blank = rest.find(' ');
            spawn(self, rest.substr(0, blank), rest.substr(blank + 1));
        } else if (step == "signal") {
            signal(rest);
        } else if (step == "exit") {
            return std::stoi(rest);
        }
    }
    return 0;
}
