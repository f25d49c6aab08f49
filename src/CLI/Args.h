#pragma once
// The parsed command line of one run.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace CLI {

struct Args {
    // The first word exactly as typed; empty when there are no words.
    std::string command;
    // The first later word that is neither an option nor an option's value.
    std::optional<std::string> file;
    // The values of "--from" and "--to", lower-cased; absent unless such an
    // option took a value.
    std::optional<std::string> from;
    std::optional<std::string> to;
    // Every other option by its name without "--" (case kept), to its value
    // or to "true" when it took none. Filled but read by nothing.
    std::unordered_map<std::string, std::string> options;

    // Parses the words that follow the program's name. A word beginning
    // with "--" names an option whose value is the next word unless that
    // one begins with "--" too or there is none. Never fails, prints
    // nothing.
    static Args parse(const std::vector<std::string>& words);
};

}  // namespace CLI
