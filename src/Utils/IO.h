#pragma once
// Whole-file reading and writing of UTF-8 text, and the cut of a path
// before its extension. Failures are reported as plain console lines,
// "Cannot read: " or "Cannot write: " with the path in its own text form.

#include <optional>
#include <string>
#include <string_view>

namespace Utils::IO {

// The whole file as text, byte for byte (a byte-order mark and CR LF line
// ends stay). Absent after a failure (missing, a directory, unreadable, or
// not valid UTF-8), which has been reported.
std::optional<std::string> read(std::string_view path);

// Writes `text` as the whole file, creating missing parent directories.
// An existing regular file is replaced as one step: never left
// half-written; a device or a FIFO is written into and stays what it is.
// False after a failure, which has been reported.
bool write(std::string_view path, std::string_view text);

// `path` cut before its last "." wherever it stands ("my.project/Main"
// gives "my"); unchanged without a dot.
std::string noExt(std::string_view path);

}  // namespace Utils::IO
