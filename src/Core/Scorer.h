#pragma once
// Keyword scoring of a text for the detect command.

#include <string>
#include <string_view>

namespace Core::Scorer {

// The points of one line for "java", "javascript" or "python" (0 for any
// other word): the sum of the language's keyword tests that the line,
// leading whitespace removed, passes; each test counts once per line.
// Case-sensitive; comments and strings are scored like other text.
// `line` must be valid UTF-8.
int score(std::string_view line, std::string_view language);

// The language with the largest total over the lines of `text` (split at
// "\n"), a tie going to java, then javascript, then python; "unknown" when
// every total is 0.
std::string dominant(std::string_view text);

}  // namespace Core::Scorer
