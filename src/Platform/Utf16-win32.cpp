/*
 * Converts between UTF-8 and UTF-16 with two Windows calls each way: the first, given no buffer,
 * only measures the result, and the second fills a string of exactly that size.
 */
#include "Platform/Utf16.h"

#include <windows.h>

namespace Platform::Utf16 {

std::wstring fromUtf8(std::string_view text) {
    if (text.empty())
        return {};
    // The explicit length lets the view lack a terminator and keeps one out of the count: "é", two
    // bytes, gives one unit.
    const int size = static_cast<int>(text.size());
    int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    if (units <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), units);
    return wide;
}

std::string toUtf8(std::wstring_view text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return {};
    std::string narrow(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), bytes, nullptr, nullptr);
    return narrow;
}

}  // namespace Platform::Utf16
