/*
 * Picks the three whole-text steps for a target, to stand at the front of a chain; any target
 * other than JavaScript gets the Python steps.
 */
#include "Rules/Java/SharedRewriting.h"

#include "Core/CollectionOps.h"
#include "Core/Expr.h"
#include "Core/StringOps.h"

namespace Rules {

std::vector<Core::Step> sharedRewriting(Core::Target target) {
    using Core::Step;
    if (target == Core::Target::JavaScript) {
        return {Step::whole(Core::StringOps::toJs), Step::whole(Core::CollectionOps::toJs),
                Step::whole(Core::Expr::toJs)};
    }
    return {Step::whole(Core::StringOps::toPy), Step::whole(Core::CollectionOps::toPy),
            Step::whole(Core::Expr::toPy)};
}

}  // namespace Rules
