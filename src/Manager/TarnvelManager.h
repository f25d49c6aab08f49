#pragma once
// The commands of the program and the entry into them.

#include "CLI/Args.h"
#include "CLI/Router.h"

#include <string>
#include <vector>

namespace Manager {

class TarnvelManager {
  public:
    TarnvelManager();
    TarnvelManager(const TarnvelManager&) = delete;
    TarnvelManager& operator=(const TarnvelManager&) = delete;

    // Runs one command line (the words after the program's name): no words
    // print the usage text, otherwise the command word picks the handler.
    // Every outcome the commands foresee is a console line and a normal
    // return.
    void run(const std::vector<std::string>& words);

    // "translate <file> --from <lang> --to <lang>": checks the arguments,
    // the input and the target's interpreter, then writes the translation
    // beside the input (the input path cut before its last "." plus the
    // target's extension). Refuses to write over the input itself.
    void handleTranslate(const CLI::Args& args);
    // "detect <file>": prints the file's language.
    void handleDetect(const CLI::Args& args);
    // "runtimes": lists the interpreters found on the search path.
    void handleRuntimes();
    // "--version": prints the version text.
    void handleVersion();

  private:
    CLI::Router router_;
};

}  // namespace Manager
