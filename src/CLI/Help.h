#pragma once
// The usage text.

#include <string_view>

namespace CLI::Help {

// 21 lines, each ended by "\n" (the last one too).
inline constexpr std::string_view USAGE =
    "Tarnvel v1.0.2 Java Code Translator\n"
    "\n"
    "Usage:\n"
    "  tarnvel <command> [options]\n"
    "\n"
    "Commands:\n"
    "  translate <file> --from java --to <lang>   Translate Java source file\n"
    "  detect <file>                              Detect language of file\n"
    "  runtimes                                   List found runtimes in PATH\n"
    "  --version                                  Show version\n"
    "  --help                                     Show this help\n"
    "\n"
    "Target languages:\n"
    "  javascript (js)\n"
    "  python     (py)\n"
    "\n"
    "Examples:\n"
    "  tarnvel translate Main.java --from java --to javascript\n"
    "  tarnvel translate Main.java --from java --to python\n"
    "  tarnvel detect MyClass.java\n"
    "  tarnvel runtimes\n";

// Prints USAGE as one message; with the line end the console adds, it is
// followed by an empty line.
void print();

}  // namespace CLI::Help
