// Any valid UTF-8 text, translated to both targets: the engine must give a
// text for every input, without crashing, hanging or leaking.
#include "Rules/JavaScript/JavaToJs.h"
#include "Rules/Python/JavaToPy.h"
#include "Utils/Text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!Utils::Text::isValidUtf8(text))
        return -1;  // never reaches the engine
    Rules::JavaToPy::run(text);
    Rules::JavaToJs::run(text);
    return 0;
}
