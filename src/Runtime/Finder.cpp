/*
 * Turns a language word into the absolute path of an interpreter that has been seen to run.
 * resolve picks the table row for the word, searchPath looks up that row's file names, and
 * Validator::check starts the hit before it is accepted. Both constructors fill the same two
 * members, a path source and a runner, so the search itself does not depend on whether they are
 * real or supplied.
 */
#include "Runtime/Finder.h"

#include "CLI/Printer.h"
#include "Platform/Environment.h"
#include "Platform/FileSystem.h"
#include "Utils/Text.h"

#include <utility>

namespace Runtime {
namespace {

// The languages of the listing, in order, with their labels.
struct Listed {
    std::string_view language;
    std::string_view label;
};
constexpr Listed LISTED[] = {
    {"javascript", "Node.js  (javascript)"},
    {"python", "Python   (python)"},
};

}  // namespace

Finder::Finder()
    : readPath_([] { return Platform::Environment::get("PATH"); }), runner_(systemRunner()) {}

Finder::Finder(std::optional<std::string> pathValue, const Runner& runner)
    : readPath_([value = std::move(pathValue)] { return value; }), runner_(runner) {}

std::optional<std::string> Finder::resolve(std::string_view language) const {
    std::string word = Utils::Text::toLower(language);
    for (const Candidate& candidate : CANDIDATES) {
        if (candidate.language != word)
            continue;
        for (std::string_view name : candidate.names) {
            // One path per name: when the first "python3" found fails the check, later directories
            // are not searched for another "python3"; the next name, "python", starts again at the
            // first directory.
            std::optional<std::string> path = searchPath(name);
            if (path && Validator::check(*path, runner_))
                return path;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> Finder::searchPath(std::string_view fileName) const {
    std::optional<std::string> value = readPath_();
    if (!value)
        return std::nullopt;
    for (std::string_view directory :
         Utils::Text::split(*value, Platform::Environment::pathListSeparator())) {
        std::string entry = Platform::FileSystem::join(directory, fileName);
        if (Platform::FileSystem::exists(entry) && Platform::FileSystem::isExecutable(entry)) {
            return Platform::FileSystem::absolute(entry);
        }
    }
    return std::nullopt;
}

void Finder::printAll() const {
    CLI::Printer::plain("Runtimes in PATH:");
    std::optional<std::string> found[std::size(LISTED)];
    for (std::size_t i = 0; i < std::size(LISTED); ++i)
        found[i] = resolve(LISTED[i].language);
    for (std::size_t i = 0; i < std::size(LISTED); ++i) {
        std::string label(LISTED[i].label);
        if (found[i]) {
            // This runs the interpreter again after the check in resolve, so a start that fails
            // now shows "unknown" beside a path that was found.
            std::string version = Validator::version(*found[i], runner_);
            CLI::Printer::ok(label + " -> " + *found[i] + " (" + version + ")");
        } else {
            CLI::Printer::warn(label + " -> NOT FOUND");
        }
    }
}

}  // namespace Runtime
