/*
 * Checks how CLI::Args::parse sorts a list of words into a command, a file, the two languages and
 * the remaining options. A table supplies the words after a fixed command together with the
 * expected fields, and one loop parses and compares each row. Two further tests cover unusual
 * command words and an empty list.
 */
#include "CLI/Args.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using CLI::Args;
using Options = std::map<std::string, std::string>;

// Marks a field that must be absent, which differs from "": the row with an empty --from value
// expects a present, empty string.
std::optional<std::string> none() {
    return std::nullopt;
}

TEST(ArgsTest, WordsAfterTheCommand) {
    struct Row {
        const char* name;
        std::vector<std::string> words;  // after "translate"
        // A language is set only when its option has a value. In `--from --to python` the next
        // word starts with two dashes, so from stays absent and options gets from = "true", while
        // to becomes "python".
        std::optional<std::string> file, from, to;
        // Keys are the words without their two leading dashes and are not split at "=", so
        // `--from=java` gives the key "from=java".
        Options options;
    };
    // clang-format off
    const Row rows[] = {
        {"values lower-cased", {"Main.java", "--from", "JAVA", "--to", "Python"}, "Main.java", "java", "python", {}},
        {"file after options", {"--from", "java", "--to", "js", "Main.java"}, "Main.java", "java", "js", {}},
        {"second file dropped", {"A.java", "B.java", "--from", "java", "--to", "python"}, "A.java", "java", "python", {}},
        {"option before option takes no value", {"Main.java", "--from", "--to", "python"}, "Main.java", none(), "python", {{"from", "true"}}},
        {"last word option", {"Main.java", "--to"}, "Main.java", none(), none(), {{"to", "true"}}},
        {"last value wins", {"Main.java", "--from", "java", "--from", "py"}, "Main.java", "py", none(), {}},
        {"valueless repeat keeps the value", {"Main.java", "--from", "java", "--from"}, "Main.java", "java", none(), {{"from", "true"}}},
        {"option swallows the file", {"--verbose", "Main.java", "--from", "java", "--to", "python"}, none(), "java", "python", {{"verbose", "Main.java"}}},
        {"names are case-sensitive", {"Main.java", "--FROM", "java"}, "Main.java", none(), none(), {{"FROM", "java"}}},
        {"no equals form", {"Main.java", "--from=java"}, "Main.java", none(), none(), {{"from=java", "true"}}},
        {"double dash alone", {"--", "Main.java"}, none(), none(), none(), {{"", "Main.java"}}},
        {"empty value present", {"Main.java", "--from", ""}, "Main.java", "", none(), {}},
        {"single dash is a value", {"Main.java", "--to", "-x"}, "Main.java", none(), "-x", {}},
        {"single dash is positional", {"-x", "Main.java"}, "-x", none(), none(), {}},
        {"other values not lower-cased", {"--Mode", "FAST", "M.java"}, "M.java", none(), none(), {{"Mode", "FAST"}}},
        {"Unicode lower-casing", {"x", "--to", "PYTHÖN"}, "x", none(), "pythön", {}},
        {"nothing after the command", {}, none(), none(), none(), {}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> words{"translate"};
        words.insert(words.end(), row.words.begin(), row.words.end());
        Args args = Args::parse(words);
        EXPECT_EQ(args.command, "translate");
        EXPECT_EQ(args.file, row.file);
        EXPECT_EQ(args.from, row.from);
        EXPECT_EQ(args.to, row.to);
        // Copied into an ordered map to compare by content; a key the row does not list fails the
        // test too.
        EXPECT_EQ(Options(args.options.begin(), args.options.end()), row.options);
    }
}

// The first word is the command even when it is empty or looks like an option, so "--from" here
// must not be parsed as one, and --to still gets its value.
TEST(ArgsTest, CommandWordKeptAsTyped) {
    for (const char* word : {"Translate", " detect", "--from", ""}) {
        SCOPED_TRACE(word);
        Args args = Args::parse({word, "--to", "python"});
        EXPECT_EQ(args.command, word);
        EXPECT_EQ(args.to, "python");
    }
}

TEST(ArgsTest, NoWords) {
    Args args = Args::parse({});
    EXPECT_EQ(args.command, "");
    // Tests presence, so even an empty string in one of these fields would fail.
    EXPECT_FALSE(args.file || args.from || args.to);
    EXPECT_TRUE(args.options.empty());
}

}  // namespace
