#pragma once
// Windows only: the conversions between the UTF-8 text that the rest of the
// program uses and the UTF-16 that every wide Windows call takes.

#include <string>
#include <string_view>

namespace Platform::Utf16 {

// The UTF-16 form of `text`; a byte sequence that is not UTF-8 becomes
// U+FFFD. "" gives "".
std::wstring fromUtf8(std::string_view text);

// The UTF-8 form of `text`; an unpaired surrogate becomes U+FFFD.
std::string toUtf8(std::wstring_view text);

}  // namespace Platform::Utf16
