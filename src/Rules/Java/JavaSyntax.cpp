/*
 * Builds the shared pattern set once and hands out references to it.
 */
#include "Rules/Java/JavaSyntax.h"

namespace Rules {

const JavaSyntax& JavaSyntax::get() {
    static const JavaSyntax syntax;
    return syntax;
}

}  // namespace Rules
