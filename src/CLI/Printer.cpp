/*
 * Joins a level prefix and a message and hands them to the console as one line. The public
 * functions differ only in the prefix, which is padded to eight characters so that messages of all
 * levels start in the same column.
 */
#include "CLI/Printer.h"

#include "Platform/Console.h"

#include <string>

namespace CLI::Printer {
namespace {

void print(std::string_view prefix, std::string_view message) {
    std::string line;
    line.reserve(prefix.size() + message.size());
    line.append(prefix);
    line.append(message);
    Platform::Console::writeLine(line);
}

}  // namespace

void ok(std::string_view message) {
    print("[OK]    ", message);
}
void error(std::string_view message) {
    print("[ERROR] ", message);
}
void warn(std::string_view message) {
    print("[WARN]  ", message);
}
void info(std::string_view message) {
    print("[INFO]  ", message);
}
void plain(std::string_view message) {
    print("", message);
}

}  // namespace CLI::Printer
