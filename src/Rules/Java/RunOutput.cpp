/*
 * Gathers the texts in one string and puts the header in front at the end.
 */
#include "Rules/Java/RunOutput.h"

#include <utility>

namespace Rules {

void RunOutput::add(std::string_view text) {
    // The count decides, not the body's length: a first text of "" still gets a line break after
    // it.
    if (count_++ > 0)
        body_.push_back('\n');
    body_.append(text);
}

std::string RunOutput::finish(const std::vector<std::string>& header) && {
    if (header.empty())
        return std::move(body_);
    std::string out;
    for (const std::string& line : header) {
        out.append(line);
        out.push_back('\n');
    }
    // The empty line after the header, then the body.
    if (count_ > 0) {
        out.reserve(out.size() + 1 + body_.size());
        out.push_back('\n');
        out.append(body_);
    }
    return out;
}

}  // namespace Rules
