/*
 * Collects a child's output up to a cap, cutting each chunk to the room left.
 */
#include "Platform/ProcessOutput.h"

#include <algorithm>

namespace Platform::Process {

void keepOutput(Result& result, std::string_view bytes) {
    // The min keeps the unsigned subtraction from wrapping.
    std::size_t room = MAX_OUTPUT - std::min(MAX_OUTPUT, result.output.size());
    result.output.append(bytes.substr(0, room));
}

}  // namespace Platform::Process
