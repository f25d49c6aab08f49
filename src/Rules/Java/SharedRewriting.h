#pragma once
// The rewriting that every expression of a rule set goes through before the
// rule set's own rules: the string, then the collection, then the
// expression chain of the target.

#include "Core/Chain.h"

#include <vector>

namespace Rules {

std::vector<Core::Step> sharedRewriting(Core::Target target);

}  // namespace Rules
