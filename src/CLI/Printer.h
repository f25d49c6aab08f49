#pragma once
// The one way both the engine and the front end report to the user: one
// line on standard output per call, marked by an eight-character level
// prefix or by none, flushed before the call returns. Never fails.

#include <string_view>

namespace CLI::Printer {

void ok(std::string_view message);     // "[OK]    " + message
void error(std::string_view message);  // "[ERROR] " + message
void warn(std::string_view message);   // "[WARN]  " + message
void info(std::string_view message);   // "[INFO]  " + message
void plain(std::string_view message);  // the message alone

}  // namespace CLI::Printer
