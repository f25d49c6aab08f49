#pragma once
// Naming the language of a file for the detect command.

#include <string>
#include <string_view>

namespace Core {

class Detector {
  public:
    // "java", "javascript", "python" or "unknown" for the file typed as
    // `path`: by the name's ending (any letter case; the file is not
    // opened), else by a "#!/usr/bin/env node" or "#!/usr/bin/env python"
    // start of the text, else by the keyword score. A file that cannot be
    // read (reported by the read) is "unknown".
    std::string detect(std::string_view path) const;
};

}  // namespace Core
