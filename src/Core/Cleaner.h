#pragma once
// The light clean-up every translated text gets last.

#include <string>
#include <string_view>

namespace Core::Cleaner {

// Each line (the text cut at "\n", trailing empty pieces dropped) without
// its trailing whitespace, then the whole text without trailing
// whitespace: no blank lines at the end and no final line break.
std::string trimTrailingSpaces(std::string_view text);

// Each run of blank lines shrunk to its first line, blank lines at the end
// removed, no final line break.
std::string clean(std::string_view text);

}  // namespace Core::Cleaner
