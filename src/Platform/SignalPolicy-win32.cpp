/*
 * Supplies an empty apply(), so callers need no platform check.
 */
#include "Platform/SignalPolicy.h"

namespace Platform::SignalPolicy {

void apply() {}

}  // namespace Platform::SignalPolicy
