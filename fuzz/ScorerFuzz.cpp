// Any valid UTF-8 text through the keyword score of the detect command.
#include "Core/Scorer.h"
#include "Utils/Text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!Utils::Text::isValidUtf8(text))
        return -1;  // the detect command reads files strictly
    Core::Scorer::dominant(text);
    return 0;
}
