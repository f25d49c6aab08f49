/*
 * Gives a test its own directory tree on disk, with helpers to fill it, run the program in it and
 * look at what is left. The constructor makes the root and its subdirectories first, since the
 * other methods build their paths from root_. The destructor decides by the test's result whether
 * the tree goes or stays.
 */
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>

namespace TestSupport {
namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string console(std::string_view lines) {
    std::string shown;
    for (char c : lines) {
        if (c == '\n')
            shown += EOL;
        else
            shown.push_back(c);
    }
    return shown;
}

fs::path utf8Path(std::string_view text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

std::string separated(std::string_view path) {
    std::string text(path);
#ifdef _WIN32
    std::replace(text.begin(), text.end(), '/', '\\');
#endif
    return text;
}

namespace {

fs::path freshRoot() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    fs::path base = fs::canonical(fs::temp_directory_path());
    for (;;) {
        fs::path candidate = base / ("tarnvel-test-" + std::to_string(random() % 1000000000));
        // False means the name is already taken, so the loop draws another number; other failures
        // throw.
        if (fs::create_directory(candidate))
            return candidate;
    }
}

}  // namespace

Sandbox::Sandbox() : root_(freshRoot()) {
    fs::create_directory(work());
    fs::create_directory(bin());
    fs::create_directory(root_ / "run");
}

Sandbox::~Sandbox() {
    // Asks about the test now running, so a sandbox must be destroyed before its test ends.
    if (::testing::Test::HasFailure()) {
        std::cerr << "[ sandbox ] kept for inspection: " << root_ << '\n';
        return;
    }
    // The error_code overloads don't throw, which in a destructor would end the process.
    std::error_code ignored;
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
}

fs::path Sandbox::write(std::string_view relative, std::string_view bytes) const {
    // An absolute `relative` would replace work() here, not extend it.
    fs::path path = work() / utf8Path(relative);
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << "cannot write " << path;
    return path;
}

std::string Sandbox::read(std::string_view relative) const {
    fs::path path = work() / utf8Path(relative);
    EXPECT_TRUE(fs::is_regular_file(path)) << path << " is not a file";
    return slurp(path);
}

RunResult Sandbox::run(const std::vector<std::string>& words) const {
    return run(words, {pathAssignment()});
}

std::string Sandbox::starts() const {
    // Gives "" when no interpreter has logged a start.
    return slurp(root_ / "run" / "starts");
}

std::vector<std::string> Sandbox::listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(work())) {
        std::string name = entry.path().lexically_relative(work()).string();
        // is_directory() follows links, hence the second check.
        if (entry.is_directory() && !entry.is_symlink())
            name += "/";
        names.push_back(name);
    }
    // Iteration order is unspecified. The added "/" counts in sorting: "a.txt" precedes "a/".
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace TestSupport
