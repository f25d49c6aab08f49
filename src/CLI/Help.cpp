/*
 * Sends the usage text through the printer without a level prefix.
 */
#include "CLI/Help.h"

#include "CLI/Printer.h"

namespace CLI::Help {

void print() {
    Printer::plain(USAGE);
}

}  // namespace CLI::Help
