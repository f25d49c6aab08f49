/*
 * Moves whole files between the platform layer and callers, turning a failed read or write into
 * one console line plus an empty or false result.
 */
#include "Utils/IO.h"

#include "CLI/Printer.h"
#include "Platform/FileSystem.h"
#include "Utils/Text.h"

namespace Utils::IO {

std::optional<std::string> read(std::string_view path) {
    std::optional<std::string> bytes = Platform::FileSystem::readFile(path);
    // Malformed UTF-8 is refused here; passed on, it would make a Utils::Regex search throw.
    if (bytes && Text::isValidUtf8(*bytes))
        return bytes;
    CLI::Printer::plain("Cannot read: " + Platform::FileSystem::textForm(path));
    return std::nullopt;
}

bool write(std::string_view path, std::string_view text) {
    // When the path has no parent, the current directory stands in.
    std::string directory = Platform::FileSystem::parent(path).value_or(".");
    if (Platform::FileSystem::createDirectories(directory) &&
        Platform::FileSystem::writeFile(path, text)) {
        return true;
    }
    CLI::Printer::plain("Cannot write: " + Platform::FileSystem::textForm(path));
    return false;
}

std::string noExt(std::string_view path) {
    std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return std::string(path);
    // "a.tar.gz" gives "a.tar"; ".profile" gives an empty string.
    return std::string(path.substr(0, dot));
}

}  // namespace Utils::IO
