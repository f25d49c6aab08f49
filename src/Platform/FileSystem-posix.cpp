#include "Platform/Descriptor-posix.h"
#include "Platform/FileSystem.h"
#include "Platform/InterruptCleanup.h"
#include "Platform/PathWalk-posix.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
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

// A single write may take only part of the bytes, so the loop goes on with the rest; a call
// interrupted by a signal is repeated.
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

// A replaced file keeps its owner and group where we may set them (root
// translating in a user's project must not take the output from its
// owner), or else its group alone; the bytes matter more than either.
void keepOwner(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // The new file stays ours.
    }
}

// A replaced file keeps its permission bits only: set-user-ID, set-group-ID
// and sticky bits are no part of what a translation inherits. The owner
// goes first: a change of owner may clear bits that are set.
bool fillTemporary(int fd, const struct stat& old, std::string_view bytes) {
    bool replacing = S_ISREG(old.st_mode);
    if (replacing)
        keepOwner(fd, old);
    mode_t mode = replacing ? old.st_mode & 0777 : 0666 & ~currentUmask();
    return ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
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
    // In the root directory `cwd` is already "/", and a second separator would be wrong.
    if (result.back() != '/')
        result.push_back('/');
    result.append(path);
    return result;
}

// Runs of "/" shrink to one and a trailing one goes: "a//b/" becomes "a/b". The root "/" keeps its
// only character.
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

// "a/b" gives "a" and "/a" gives "/"; a bare name such as "a", and the root itself, have no
// parent.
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
    Descriptor reached;
    return !text.empty() && PathWalk::directory(text, true, reached) == PathWalk::Status::Reached;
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

// Six letters or digits after the prefix, as mkstemp picks them. The name
// need not be secret: it is created exclusively, so a name that anyone
// took first fails and another is drawn.
constexpr std::size_t NAME_TRIES = 100;

void drawName(std::string& name) {
    static constexpr char LETTERS[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char noise[6] = {};
    if (::getrandom(noise, sizeof noise, 0) != static_cast<ssize_t>(sizeof noise)) {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        std::memcpy(noise, &now.tv_nsec, std::min(sizeof noise, sizeof now.tv_nsec));
    }
    for (std::size_t i = 0; i < sizeof noise; ++i)
        name[name.size() - sizeof noise + i] = LETTERS[noise[i] % (sizeof LETTERS - 1)];
}

// A new, empty temporary file in `directory`, its name in `name` (which
// keeps its length, so that a watch of it stays valid).
Descriptor createTemporary(int directory, std::string& name) {
    name = ".tarnvel-XXXXXX";
    for (std::size_t attempt = 0; attempt < NAME_TRIES; ++attempt) {
        drawName(name);
        int fd = ::openat(directory, name.c_str(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return Descriptor(fd);
    }
    return Descriptor();
}

// The temporary-plus-rename replacement, all within the directory reached.
// An interrupt while the temporary exists removes it, so nothing is left
// behind and the old file stays whole.
bool replaceFile(const PathWalk::Entry& target, std::string_view bytes) {
    int directory = target.directory.get();
    std::string temporary;  // outlives the watch of it
    InterruptCleanup cleanup;
    Descriptor file = createTemporary(directory, temporary);
    if (!file.valid())
        return false;
    cleanup.watch(directory, temporary);
    bool filled = fillTemporary(file.get(), target.status, bytes);
    bool closed = file.close();
    if (filled && closed &&
        ::renameat(directory, temporary.c_str(), directory, target.name.c_str()) == 0)
        return true;
    ::unlinkat(directory, temporary.c_str(), 0);
    return false;
}

// Replacing a special file would destroy it (a Main.py linked to /dev/null
// must not turn the device into a file), so it is written into, as a shell
// redirection would; a FIFO waits here for its reader.
bool writeInto(const PathWalk::Entry& target, std::string_view bytes) {
    Descriptor file(::openat(target.directory.get(), target.name.c_str(),
                             O_WRONLY | O_TRUNC | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid())
        return false;
    bool written = writeAll(file.get(), bytes);
    return file.close() && written;
}

}  // namespace

// Writing through a link must change the file it points to, as an in-place
// write would; a link that leads nowhere is replaced itself, and one that
// anyone may have planted is not followed at all.
bool writeFile(std::string_view path, std::string_view bytes) {
    PathWalk::Entry target;
    if (PathWalk::entry(path, target) != PathWalk::Status::Reached)
        return false;
    mode_t type = target.status.st_mode & S_IFMT;
    if (type == 0 || type == S_IFREG)
        return replaceFile(target, bytes);
    return type != S_IFDIR && writeInto(target, bytes);
}

// Device and inode together identify a file, so links and different spellings of one path compare
// equal. If either path cannot be examined, the answer is false.
bool sameFile(std::string_view a, std::string_view b) {
    struct stat first {};
    struct stat second {};
    if (::stat(toText(a).c_str(), &first) != 0 || ::stat(toText(b).c_str(), &second) != 0) {
        return false;
    }
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace Platform::FileSystem
