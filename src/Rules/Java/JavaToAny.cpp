/*
 * Hands the source to the rule set whose target word matches exactly; for any other word it prints
 * an error and returns a copy.
 */
#include "Rules/Java/JavaToAny.h"

#include "CLI/Printer.h"
#include "Rules/JavaScript/JavaToJs.h"
#include "Rules/Python/JavaToPy.h"

namespace Rules::JavaToAny {

std::string convert(std::string_view source, std::string_view target) {
    if (target == "javascript")
        return JavaToJs::run(source);
    if (target == "python")
        return JavaToPy::run(source);
    CLI::Printer::error("java -> " + std::string(target) + " not supported.");
    return std::string(source);
}

}  // namespace Rules::JavaToAny
