/*
 * Carries out the program's commands. `run` parses the words and passes them to the router, which
 * is bound to this object and picks a handler. `handleTranslate` is a chain of checks (arguments,
 * input, interpreter, output name), each reporting its own failure and ending the command, so
 * nothing is translated or written until all have passed.
 */
#include "Manager/TarnvelManager.h"

#include "CLI/Help.h"
#include "CLI/Printer.h"
#include "Core/Detector.h"
#include "Core/Translator.h"
#include "Manager/LangMap.h"
#include "Platform/FileSystem.h"
#include "Runtime/Finder.h"
#include "Utils/IO.h"

#include <optional>

namespace Manager {
namespace {

constexpr std::string_view VERSION = "Tarnvel 1.0.0";

// The three arguments the translate command needs, or the first missing
// one reported.
bool hasTranslateArguments(const CLI::Args& args) {
    if (!args.file) {
        CLI::Printer::error("No input file.");
    } else if (!args.from) {
        CLI::Printer::error("--from is required.");
    } else if (!args.to) {
        CLI::Printer::error("--to is required.");
    } else {
        return true;
    }
    return false;
}

// The whole input text, or nothing after reporting why.
std::optional<std::string> readInput(const std::string& file) {
    if (!Platform::FileSystem::exists(file)) {
        CLI::Printer::error("File not found: " + file);
        return std::nullopt;
    }
    std::optional<std::string> text = Utils::IO::read(file);
    if (!text)
        CLI::Printer::error("Cannot read: " + file);
    return text;
}

// Only asks whether an interpreter can be found; the translation itself does not use the result.
bool hasRuntime(const std::string& to) {
    if (Runtime::Finder().resolve(to))
        return true;
    CLI::Printer::error("Runtime for '" + to + "' not found in PATH.");
    CLI::Printer::info("Install Node.js (javascript) or Python (python) and retry.");
    return false;
}

}  // namespace

// The router is given this very object, which is why the class cannot be copied.
TarnvelManager::TarnvelManager() : router_(*this) {}

void TarnvelManager::run(const std::vector<std::string>& words) {
    if (words.empty()) {
        CLI::Help::print();
        return;
    }
    router_.dispatch(CLI::Args::parse(words));
}

void TarnvelManager::handleTranslate(const CLI::Args& args) {
    if (!hasTranslateArguments(args))
        return;
    const std::string& file = *args.file;
    std::optional<std::string> text = readInput(file);
    // The order matters: after a failed read the interpreter is not looked for, so the user gets
    // one error and not two.
    if (!text || !hasRuntime(*args.to))
        return;
    // For example "src/Tool.java" with target "python" gives "src/Tool" + "." + "py". If no such
    // file exists yet, `sameFile` below is false and the work goes on.
    std::string output = Utils::IO::noExt(file) + "." + LangMap::toExt(*args.to);
    // "tool.py" to Python (or a link to the input) would replace the
    // source by its own translation.
    if (Platform::FileSystem::sameFile(file, output)) {
        CLI::Printer::error("Output would overwrite the input file: " + output);
        return;
    }
    std::string translated = Core::Translator().translate(*text, *args.from, *args.to);
    // Success is announced only once the write has returned true.
    if (Utils::IO::write(output, translated))
        CLI::Printer::ok("Translated: " + output);
}

void TarnvelManager::handleDetect(const CLI::Args& args) {
    if (!args.file) {
        CLI::Printer::error("No file specified.");
        return;
    }
    CLI::Printer::info("Detected: " + Core::Detector().detect(*args.file));
}

void TarnvelManager::handleRuntimes() {
    Runtime::Finder().printAll();
}

void TarnvelManager::handleVersion() {
    CLI::Printer::plain(VERSION);
}

}  // namespace Manager
