#include "Core/Translator.h"

namespace Core {

std::string Translator::translate(std::string_view source, std::string_view,
                                  std::string_view) const {
    return std::string(source);
}

}  // namespace Core
