#include "Rules/Java/LinePattern.h"

#include "Utils/Text.h"

namespace Rules {

LinePattern::LinePattern(std::string_view pattern) : regex_(pattern) {}

LinePattern::LinePattern(std::string_view pattern, LinearSearch linear)
    : regex_(pattern), linear_(linear) {}

LinePattern::LinePattern(std::string_view pattern, OnePath onePath)
    : regex_(pattern), onePath_(std::make_unique<Utils::Regex>(onePath.pattern)) {}

std::optional<Utils::Match> LinePattern::search(std::string_view line) const {
    if (linear_ != nullptr) {
        // The hand-written search reads bytes: a line the pattern would
        // refuse is refused the same way.
        if (!Utils::Text::isValidUtf8(line))
            throw Utils::RegexError("subject is not valid UTF-8");
        return linear_(line);
    }
    return onePath_ ? onePath_->search(line) : regex_.search(line);
}

}  // namespace Rules
