#pragma once
// Windows only: writing a command line that a Windows program splits back
// into exactly the words it was made of.

#include <string>
#include <string_view>

namespace Platform::CommandLine {

// `word` as one argument under the rules by which a Windows program splits
// its command line: quoted when it holds blanks or quotes (or is empty),
// backslashes doubled only where they come before a quote.
std::wstring quoteArgument(std::wstring_view word);

}  // namespace Platform::CommandLine
