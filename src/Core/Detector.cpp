/*
 * Tries the cheapest evidence first: the ending of the name, then the first bytes of the text,
 * then a score over the whole text. The file is read only when the ending decides nothing.
 */
#include "Core/Detector.h"

#include "Core/Scorer.h"
#include "Utils/IO.h"
#include "Utils/Text.h"

#include <optional>

namespace Core {

std::string Detector::detect(std::string_view path) const {
    // Lower-cased for the comparison only; the read below uses the path as given.
    std::string name = Utils::Text::toLower(path);
    if (name.ends_with(".java"))
        return "java";
    if (name.ends_with(".js") || name.ends_with(".mjs"))
        return "javascript";
    if (name.ends_with(".py"))
        return "python";
    std::optional<std::string> text = Utils::IO::read(path);
    if (!text)
        return "unknown";
    if (text->starts_with("#!/usr/bin/env node"))
        return "javascript";
    // A prefix test, so "python3" matches as well.
    if (text->starts_with("#!/usr/bin/env python"))
        return "python";
    return Scorer::dominant(*text);
}

}  // namespace Core
