#pragma once
// The engine's one entry point: a source text and two language words in,
// the text to write out. Refusals are reported as console lines; a text is
// always returned.

#include <string>
#include <string_view>

namespace Core {

class Translator {
  public:
    // `from` and `to` are language words as the command line gives them
    // (lower-cased). Equal words (after normalising) return `source` exactly;
    // every other result is cleaned. `source` must be valid UTF-8 (the
    // command line reads files strictly), or a Utils::RegexError is thrown.
    std::string translate(std::string_view source, std::string_view from,
                          std::string_view to) const;
};

}  // namespace Core
