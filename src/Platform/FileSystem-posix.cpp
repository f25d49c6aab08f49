#include "Platform/FileSystem.h"
#include "Platform/InterruptCleanup.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Platform::FileSystem {
namespace {

constexpr std::size_t READ_CHUNK = 1 << 16;

std::string toText(std::string_view path) {
    return std::string(path);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// umask can only be read by setting it; we are single-threaded.
mode_t currentUmask() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// What a write does with the entry at a path.
enum class Entry {
    Replace,    // nothing there, a regular file, or a link that leads nowhere
    WriteInto,  // a device, FIFO or socket (reached directly or through links)
    Refuse,     // a directory
};

// Replacing a special file would destroy it (a Main.py linked to /dev/null
// must not turn the device into a file), so it is written into, as a shell
// redirection would.
Entry entryAt(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return Entry::Replace;
    return S_ISDIR(st.st_mode) ? Entry::Refuse : Entry::WriteInto;
}

// Writing through a link must change the file it points to, as an in-place
// write would; a link that leads nowhere is replaced itself.
std::string renameTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return path;
    std::string target(resolved);
    std::free(resolved);
    return target;
}

// A replaced file keeps its permission bits only: set-user-ID, set-group-ID
// and sticky bits are no part of what a translation inherits.
mode_t modeFor(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0)
        return st.st_mode & 0777;
    return 0666 & ~currentUmask();
}

bool fillTemporary(int fd, const std::string& target, std::string_view bytes) {
    return ::fchmod(fd, modeFor(target)) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
}

}  // namespace

bool exists(std::string_view path) {
    struct stat st {};
    return ::stat(toText(path).c_str(), &st) == 0;
}

bool isExecutable(std::string_view path) {
    return ::access(toText(path).c_str(), X_OK) == 0;
}

std::string absolute(std::string_view path) {
    if (!path.empty() && path.front() == '/')
        return std::string(path);
    char* cwd = ::getcwd(nullptr, 0);
    if (cwd == nullptr) {
        throw std::system_error(errno, std::generic_category(),
                                "cannot name the current directory");
    }
    std::string result(cwd);
    std::free(cwd);
    if (result.back() != '/')
        result.push_back('/');
    result.append(path);
    return result;
}

std::string textForm(std::string_view path) {
    std::string result;
    result.reserve(path.size());
    for (char c : path) {
        if (c == '/' && !result.empty() && result.back() == '/')
            continue;
        result.push_back(c);
    }
    if (result.size() > 1 && result.back() == '/')
        result.pop_back();
    return result;
}

std::string join(std::string_view directory, std::string_view name) {
    std::string joined(directory);
    joined.push_back('/');
    joined.append(name);
    return textForm(joined);
}

std::optional<std::string> parent(std::string_view path) {
    std::string text = textForm(path);
    std::size_t slash = text.rfind('/');
    if (slash == std::string::npos || text == "/")
        return std::nullopt;
    if (slash == 0)
        return std::string("/");
    return text.substr(0, slash);
}

bool createDirectories(std::string_view directory) {
    std::string text = textForm(directory);
    if (text.empty())
        return false;
    // Each prefix that ends before a separator, then the whole path.
    for (std::size_t end = text.find('/', 1);; end = text.find('/', end + 1)) {
        std::string prefix = text.substr(0, end);
        if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
        if (end == std::string::npos)
            break;
    }
    struct stat st {};
    return ::stat(text.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> readFile(std::string_view path) {
    int fd = ::open(toText(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::vector<char> buffer(READ_CHUNK);  // off the stack: it may be small (ulimit -s)
    for (;;) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

namespace {

// A file-size limit (ulimit -f) must fail the write, not kill us with
// SIGXFSZ halfway through: the temporary is then removed and the failure
// reported like a full disk. A FIFO whose reader has gone fails it the same
// way instead of raising SIGPIPE.
void ignoreWriteSignals() {
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        std::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

// The temporary-plus-rename replacement. An interrupt while the temporary
// exists removes it, so nothing is left behind and the old file stays whole.
bool replaceFile(const std::string& path, std::string_view bytes) {
    std::string target = renameTarget(path);
    std::string temporary = parent(target).value_or(".") + "/.tarnvel-XXXXXX";
    InterruptCleanup cleanup;
    int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    cleanup.watch(temporary);
    bool filled = fillTemporary(fd, target, bytes);
    bool closed = ::close(fd) == 0;
    if (filled && closed && ::rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

// Writes into the special file at `path`; a FIFO waits here for its reader.
bool writeInto(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool written = writeAll(fd, bytes);
    return ::close(fd) == 0 && written;
}

}  // namespace

bool writeFile(std::string_view path, std::string_view bytes) {
    ignoreWriteSignals();
    std::string text = toText(path);
    switch (entryAt(text)) {
        case Entry::Replace:
            return replaceFile(text, bytes);
        case Entry::WriteInto:
            return writeInto(text, bytes);
        case Entry::Refuse:
            break;
    }
    return false;
}

bool sameFile(std::string_view a, std::string_view b) {
    struct stat first {};
    struct stat second {};
    if (::stat(toText(a).c_str(), &first) != 0 || ::stat(toText(b).c_str(), &second) != 0) {
        return false;
    }
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace Platform::FileSystem
