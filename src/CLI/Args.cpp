/*
 * Turns the words of a command line into an Args value in one pass from left to right. The first
 * word is the command whatever it looks like; after it, each step consumes either one word or an
 * option together with its value.
 */
#include "CLI/Args.h"

#include "Utils/Text.h"

#include <cstddef>
#include <string_view>

namespace CLI {
namespace {

bool isOption(std::string_view word) {
    return word.starts_with("--");
}

// Records option `name` with `value`; the two language options go to their
// own fields, lower-cased.
void setOption(Args& args, const std::string& name, const std::string& value) {
    if (name == "from") {
        args.from = Utils::Text::toLower(value);
    } else if (name == "to") {
        args.to = Utils::Text::toLower(value);
    } else {
        args.options[name] = value;
    }
}

}  // namespace

Args Args::parse(const std::vector<std::string>& words) {
    Args args;
    if (words.empty())
        return args;
    args.command = words[0];
    // Starting at 1 keeps a command such as "--version" from being read as an option.
    std::size_t i = 1;
    while (i < words.size()) {
        const std::string& word = words[i];
        if (!isOption(word)) {
            if (!args.file)
                args.file = word;
            i += 1;
            continue;
        }
        std::string name = word.substr(2);
        if (i + 1 < words.size() && !isOption(words[i + 1])) {
            setOption(args, name, words[i + 1]);
            i += 2;
        } else {
            // Bypasses setOption, so a "--to" without a value lands in options and leaves args.to
            // absent instead of naming a language "true".
            args.options[name] = "true";
            i += 1;
        }
    }
    return args;
}

}  // namespace CLI
