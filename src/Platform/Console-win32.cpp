#include "Platform/Console.h"
#include "Platform/Utf16.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <string>
#include <windows.h>

namespace Platform::Console {
namespace {

// The handle is looked up at every call: standard output may be redirected
// while we run (SetStdHandle). Binary mode, set once, keeps anything written
// through the C runtime from turning an inner "\n" into "\r\n".
HANDLE standardOutput() {
    static const bool binary = [] {
        _setmode(_fileno(stdout), _O_BINARY);
        return true;
    }();
    (void)binary;
    return GetStdHandle(STD_OUTPUT_HANDLE);
}

// A real console takes characters, not bytes: given UTF-16 it shows the text
// right whatever its code page, and nothing changes the user's code page.
bool writeConsole(HANDLE handle, std::string_view bytes) {
    DWORD mode = 0;
    if (!GetConsoleMode(handle, &mode))
        return false;
    const std::wstring wide = Utf16::fromUtf8(bytes);
    const wchar_t* next = wide.data();
    DWORD left = static_cast<DWORD>(wide.size());
    while (left > 0) {
        DWORD written = 0;
        if (!WriteConsoleW(handle, next, left, &written, nullptr) || written == 0)
            break;
        next += written;
        left -= written;
    }
    return true;
}

// A pipe or a file gets the UTF-8 bytes as they are.
void writeBytes(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
            written == 0)
            return;
        bytes.remove_prefix(written);
    }
}

}  // namespace

void writeLine(std::string_view text) {
    HANDLE handle = standardOutput();
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return;
    std::string line;
    line.reserve(text.size() + 2);
    line.append(text);
    line.append("\r\n");
    // Both writes go straight to the handle, with no buffer of ours to flush
    // (FlushFileBuffers on a pipe would wait for the reader).
    if (!writeConsole(handle, line))
        writeBytes(handle, line);
}

}  // namespace Platform::Console
