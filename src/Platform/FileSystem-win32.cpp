/*
 * Answers path questions and reads or replaces whole files through the wide-character Win32 calls.
 * The path functions rest on the length of a path's root: textForm reduces separators to single
 * backslashes, then parent and createDirectories measure the root so that it is neither cut nor
 * created. writeFile builds on these, naming a temporary beside the target, filling it under an
 * InterruptCleanup scope and moving it into place. Between calls the code keeps just a counter
 * that varies the temporary names.
 */
#include "Platform/FileSystem.h"
#include "Platform/Handle-win32.h"
#include "Platform/InterruptCleanup.h"
#include "Platform/Utf16.h"

#include <atomic>
#include <system_error>
#include <vector>
#include <windows.h>

namespace Platform::FileSystem {
namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// Every file call takes the UTF-16 form of the name, so that names outside
// the ANSI code page work.
std::wstring toWide(std::string_view path) {
    return Utf16::fromUtf8(path);
}

// The length of the root at the start of a text-form path: "\\server\share"
// (UNC), "C:\", "C:", "\" or nothing.
std::size_t rootLength(std::string_view text) {
    // Backslashes alone are recognised here, so callers convert '/' first. The separator after
    // "C:" belongs to the root, the one after a UNC share does not: "C:\x" gives 3, "C:x" 2, "\x"
    // 1 and "\\srv\share\x" 11.
    if (text.size() >= 2 && text[0] == '\\' && text[1] == '\\') {
        std::size_t server = text.find('\\', 2);
        if (server == std::string_view::npos)
            return text.size();
        std::size_t share = text.find('\\', server + 1);
        return share == std::string_view::npos ? text.size() : share;
    }
    if (text.size() >= 2 && text[1] == ':')
        return text.size() >= 3 && text[2] == '\\' ? 3 : 2;
    return !text.empty() && text[0] == '\\' ? 1 : 0;
}

DWORD attributesOf(std::string_view path) {
    return GetFileAttributesW(toWide(path).c_str());
}

bool writeAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        // WriteFile takes a 32-bit count, so a longer text goes out in pieces of at most 1 GiB.
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        // A success that wrote nothing counts as a failure, or the loop would never advance.
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// A fresh, not yet existing name in `directory` for the temporary file.
std::string temporaryName(const std::string& directory) {
    // Separates names made by this process within one clock tick. Whether a name is free is not
    // tested here: CREATE_NEW in writeFile refuses a taken one.
    static std::atomic<unsigned> counter{0};
    return join(directory, ".tarnvel-" + std::to_string(GetCurrentProcessId()) + "-" +
                               std::to_string(GetTickCount64()) + "-" + std::to_string(counter++));
}

// The current directory of `drive` ("C:"), ending in a separator.
std::string driveDirectory(const std::string& drive) {
    std::wstring wide = Utf16::fromUtf8(drive);
    // Without a buffer the call answers the size including the final null, with one the length
    // excluding it; length >= size below therefore means the directory's name grew between the
    // calls.
    DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    std::wstring full(size, L'\0');
    DWORD length = size == 0 ? 0 : GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    // Without an answer the drive's root serves: "C:" becomes "C:\" below.
    std::string text =
        length == 0 || length >= size ? drive : Utf16::toUtf8(full.substr(0, length));
    if (text.back() != '\\')
        text.push_back('\\');
    return text;
}

}  // namespace

bool exists(std::string_view path) {
    return attributesOf(path) != INVALID_FILE_ATTRIBUTES;
}

// Windows has no execute permission to test: starting the entry shows
// whether it runs.
bool isExecutable(std::string_view path) {
    return exists(path);
}

std::string absolute(std::string_view path) {
    // A copy for measuring the root; the results are built from `path`, so the caller's own '/'
    // characters stay.
    std::string text(path);
    for (char& c : text) {
        if (c == '/')
            c = '\\';
    }
    std::size_t root = rootLength(text);
    // Root 3 or more is "C:\" or a UNC name. Length 2 is ambiguous: "\\" counts as absolute, "C:"
    // does not.
    if (root >= 3 || (root == 2 && text[0] == '\\'))
        return std::string(path);
    DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::wstring cwd(size, L'\0');
    DWORD length = size == 0 ? 0 : GetCurrentDirectoryW(size, cwd.data());
    if (length == 0 || length >= size)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "cannot name the current directory");
    cwd.resize(length);
    std::string current = Utf16::toUtf8(cwd);
    // With "C:\work" current, "\x" becomes "C:\x"; with a UNC directory current, the whole
    // "\\srv\share" goes in front.
    if (root == 1)  // "\x": on the current directory's drive
        return current.substr(0, rootLength(current) == 3 ? 2 : rootLength(current)) +
               std::string(path);
    if (root == 2)  // "C:x": relative to that drive's own current directory
        return driveDirectory(text.substr(0, 2)) + std::string(path.substr(2));
    if (current.back() != '\\')
        current.push_back('\\');
    return current + std::string(path);
}

std::string textForm(std::string_view path) {
    std::string result;
    result.reserve(path.size());
    // A leading pair of separators opens a UNC name and stays.
    const bool unc =
        path.size() > 2 && isSeparator(path[0]) && isSeparator(path[1]) && !isSeparator(path[2]);
    for (char c : path) {
        bool separator = isSeparator(c);
        // Drops repeated separators except the second of a UNC pair: "//srv//share/" becomes
        // "\\srv\share\" here and loses its last separator below.
        if (separator && !result.empty() && result.back() == '\\' && !(unc && result.size() == 1))
            continue;
        result.push_back(separator ? '\\' : c);
    }
    // "C:\" is all root and keeps its separator; without it, the text would mean the drive's
    // current directory.
    if (result.size() > rootLength(result) && result.back() == '\\')
        result.pop_back();
    return result;
}

std::string join(std::string_view directory, std::string_view name) {
    std::string joined(directory);
    // After "C:\" this doubles the separator, which textForm reduces again.
    joined.push_back('\\');
    joined.append(name);
    return textForm(joined);
}

std::optional<std::string> parent(std::string_view path) {
    std::string text = textForm(path);
    std::size_t root = rootLength(text);
    std::size_t slash = text.rfind('\\');
    if (text.size() <= root || slash == std::string::npos || slash + 1 < root)
        return std::nullopt;
    // In "C:\a" the last separator, at 2, lies within the root of length 3, so the answer is "C:\"
    // and not "C:".
    if (slash < root)
        return text.substr(0, root);
    return text.substr(0, std::max(slash, root));
}

bool createDirectories(std::string_view directory) {
    std::string text = textForm(directory);
    if (text.empty())
        return false;
    // Each prefix that ends before a separator past the root, then the whole.
    for (std::size_t end = text.find('\\', rootLength(text) + 1);; end = text.find('\\', end + 1)) {
        std::string prefix = text.substr(0, end);
        // A root cannot be created, so it is skipped. For "C:\a\b" the prefixes tried are "C:\a"
        // and "C:\a\b".
        if (prefix.size() > rootLength(prefix) &&
            !CreateDirectoryW(toWide(prefix).c_str(), nullptr) &&
            GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
        if (end == std::string::npos)
            break;
    }
    // ERROR_ALREADY_EXISTS is also the answer when a file has the name, so the end result must
    // prove to be a directory.
    DWORD attributes = attributesOf(text);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::string> readFile(std::string_view path) {
    // Without FILE_FLAG_BACKUP_SEMANTICS a directory cannot be opened.
    Handle file(CreateFileW(toWide(path).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return std::nullopt;
    std::string bytes;
    LARGE_INTEGER size{};
    // The size merely saves reallocations; the loop below reads to the end whatever it says.
    if (GetFileSizeEx(file.get(), &size) && size.QuadPart > 0)
        bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    std::vector<char> buffer(1 << 16);  // off the stack: it may be small
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr))
            return std::nullopt;
        if (got == 0)
            break;
        bytes.append(buffer.data(), got);
    }
    return bytes;
}

bool writeFile(std::string_view path, std::string_view bytes) {
    std::string target = textForm(path);
    // The same directory means the same volume, so the move is a rename and not a copy. A bare
    // name has no parent and uses ".".
    std::string temporary = temporaryName(parent(target).value_or("."));
    std::wstring wideTemporary = toWide(temporary);
    InterruptCleanup cleanup;
    // Shared for deletion only: an interrupt must be able to remove it while
    // it is open (it goes when the handle closes as the program ends).
    Handle file(CreateFileW(wideTemporary.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return false;
    // Releases the interrupts held back since `cleanup` was made. The watch keeps a pointer into
    // `temporary`, which must stay unchanged until the scope ends.
    cleanup.watch(temporary);
    bool filled = writeAll(file.get(), bytes) && FlushFileBuffers(file.get());
    // Closed even when filling failed, so that the temporary can be deleted below; a failed close
    // also prevents the move.
    bool closed = file.close();
    if (filled && closed &&
        MoveFileExW(wideTemporary.c_str(), toWide(target).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(wideTemporary.c_str());
    return false;
}

bool sameFile(std::string_view a, std::string_view b) {
    auto identify = [](std::string_view path, BY_HANDLE_FILE_INFORMATION& info) {
        // Access 0 suffices to query the identity, and FILE_FLAG_BACKUP_SEMANTICS lets directories
        // open too.
        Handle file(CreateFileW(toWide(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        return file.valid() && GetFileInformationByHandle(file.get(), &info);
    };
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    if (!identify(a, first) || !identify(b, second))
        return false;
    // A file index is unique just within its volume, so the serial number must match as well.
    return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

}  // namespace Platform::FileSystem
