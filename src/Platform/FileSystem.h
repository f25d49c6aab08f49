#pragma once
// The file-system services of the front end. Paths are texts (UTF-8 or the
// bytes the user typed); relative paths are taken from the current
// directory. No call throws for a failure of the file system itself: each
// answers false or nothing.

#include <optional>
#include <string>
#include <string_view>

namespace Platform::FileSystem {

// True when something (a file, a directory, ...) is at `path`; a failure of
// the test counts as nothing there.
bool exists(std::string_view path);

// True when the entry at `path` may be executed by us (a directory may
// count; starting it then fails).
bool isExecutable(std::string_view path);

// `path` joined to the current directory when relative, without removing
// "." or ".." parts; an absolute path is returned unchanged. Throws
// std::system_error when the current directory cannot be named.
std::string absolute(std::string_view path);

// The path as the platform's own path type spells it: runs of separators
// become one and a trailing separator goes (the root stays the root).
std::string textForm(std::string_view path);

// `name` inside `directory`, in text form; an empty directory stands for
// the root directory.
std::string join(std::string_view directory, std::string_view name);

// The directory that holds `path`, in text form; absent for a bare name
// (and for the root itself).
std::optional<std::string> parent(std::string_view path);

// Creates `directory` and every missing directory above it; an existing
// directory is left alone. False when one cannot be made or something
// other than a directory is in the way.
bool createDirectories(std::string_view directory);

// Every byte of the file, or absent when it cannot be read (missing, a
// directory, access denied).
std::optional<std::string> readFile(std::string_view path);

// Writes `bytes` as the whole file at `path`. A regular file (or nothing
// there) is replaced as one step: the bytes go to a temporary file in the
// same directory, which is then renamed over the target, so the target is
// either wholly replaced or left as it was. False after a failure (a
// directory at `path` included), after which no temporary file remains.
//
// On POSIX, links on the way are followed, an ending one to the file it
// names (one that leads nowhere is replaced itself), except that a link in
// a sticky, world-writable directory (/tmp) counts only when we or the
// directory's owner made it: any other is a failure, and nothing is
// written. A replaced file keeps its owner and group where we may set them
// (else its group, else neither) and its permission bits (0777, no set-ID
// or sticky bit); a new one gets the usual ones for a new file. A special
// file (a device, a FIFO, a socket) is written into instead, as a shell
// redirection would: it stays what it is.
//
// On Windows the temporary is moved over the path with MoveFileExW, which
// replaces the entry there; the new file has what any new file there gets.
bool writeFile(std::string_view path, std::string_view bytes);

// True when both paths name one existing file (links followed).
bool sameFile(std::string_view a, std::string_view b);

}  // namespace Platform::FileSystem
