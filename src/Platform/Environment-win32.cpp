#include "Platform/Environment.h"
#include "Platform/Utf16.h"

#include <memory>
#include <windows.h>

namespace Platform::Environment {
namespace {

// Windows compares variable names without regard to case, beyond ASCII too.
bool sameIgnoringCase(std::wstring_view a, std::wstring_view b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

struct FreeEnvironment {
    void operator()(wchar_t* block) const { FreeEnvironmentStringsW(block); }
};

}  // namespace

std::optional<std::string> get(std::string_view name) {
    const std::wstring wanted = Utf16::fromUtf8(name);
    std::unique_ptr<wchar_t, FreeEnvironment> block(GetEnvironmentStringsW());
    if (!block)
        return std::nullopt;
    // The spelling that sorts first, so that the answer does not depend on
    // the order in which the block lists the spellings. Spellings that are
    // equal without regard to case differ only in characters of the basic
    // plane, whose UTF-16 order is their UTF-8 byte order.
    std::optional<std::wstring_view> looseKey;
    std::wstring_view looseValue;
    for (const wchar_t* entry = block.get(); *entry != L'\0';) {
        std::wstring_view assignment(entry);
        entry += assignment.size() + 1;
        // Names may begin with "=" (the per-drive directories "=C:=C:\x").
        std::size_t equals = assignment.find(L'=', 1);
        if (equals == std::wstring_view::npos)
            continue;
        std::wstring_view key = assignment.substr(0, equals);
        std::wstring_view value = assignment.substr(equals + 1);
        if (key == wanted)
            return Utf16::toUtf8(value);
        if (sameIgnoringCase(key, wanted) && (!looseKey || key < *looseKey)) {
            looseKey = key;
            looseValue = value;
        }
    }
    if (!looseKey)
        return std::nullopt;
    return Utf16::toUtf8(looseValue);
}

// The command line is kept as UTF-16; main's narrow words are in the ANSI
// code page and lose every character outside it.
std::vector<std::string> arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (words == nullptr)
        return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> result;
    for (int i = 1; i < count; ++i)
        result.push_back(Utf16::toUtf8(words[i]));
    LocalFree(words);
    return result;
}

char pathListSeparator() {
    return ';';
}

}  // namespace Platform::Environment
