#pragma once
// The output of one rule set's run: the texts its lines produced, joined
// with "\n" as they come (a text may hold several lines), with the import
// header put in front at the end.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Rules {

class RunOutput {
  public:
    // `expectedSize` is what the joined texts will likely need (about the
    // source's size), reserved at once instead of grown by doubling.
    explicit RunOutput(std::size_t expectedSize) { body_.reserve(expectedSize); }

    void add(std::string_view text);

    // The header lines, one empty line, then the texts, joined with "\n";
    // the texts alone when the header is empty. No final line break after
    // the texts; without any, each header line ends in one and the empty
    // line is left out.
    std::string finish(const std::vector<std::string>& header) &&;

  private:
    std::string body_;
    std::size_t count_ = 0;
};

}  // namespace Rules
