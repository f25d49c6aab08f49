#include "Core/Translator.h"

#include "CLI/Printer.h"
#include "Core/Checker.h"
#include "Core/Cleaner.h"
#include "Rules/Java/JavaToAny.h"

namespace Core {

std::string Translator::translate(std::string_view source, std::string_view from,
                                  std::string_view to) const {
    std::string sourceWord = Checker::normalize(from);
    std::string targetWord = Checker::normalize(to);
    if (sourceWord == targetWord) {
        CLI::Printer::warn("Source and target language are the same.");
        return std::string(source);
    }
    std::string result;
    if (sourceWord != "java") {
        CLI::Printer::error("Unsupported source language: " + std::string(from) +
                            " (only java supported)");
        result = source;
    } else {
        result = Rules::JavaToAny::convert(source, targetWord);
    }
    // Each step's input is let go before the next, so that a large text is
    // held at most twice at a time.
    std::string trimmed = Cleaner::trimTrailingSpaces(result);
    std::string().swap(result);
    return Cleaner::clean(trimmed);
}

}  // namespace Core
