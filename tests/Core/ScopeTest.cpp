/*
 * Checks a stack of name frames that starts with one frame. push and pop change the depth, declare
 * writes to the top frame, and the tests observe the effects through depth and topSize.
 */
#include "Core/Scope.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ScopeTest, NeverPopsTheOutermostFrame) {
    Core::Scope scope;
    EXPECT_EQ(scope.depth(), 1u);
    scope.push();
    scope.push();
    EXPECT_EQ(scope.depth(), 3u);
    // With three frames open, two of the five pops remove a frame and the other three must leave
    // the last one usable for the declare below.
    for (int i = 0; i < 5; ++i)
        scope.pop();
    EXPECT_EQ(scope.depth(), 1u);
    scope.declare("x", "var");
    EXPECT_EQ(scope.topSize(), 1u);
}

TEST(ScopeTest, DeclaresInTheTopFrameOnly) {
    Core::Scope scope;
    scope.declare("a", "var");
    scope.push();
    EXPECT_EQ(scope.topSize(), 0u);
    scope.declare("b", "var");
    scope.declare("b", "var");  // a redeclaration replaces the record
    scope.declare("a", "var");  // the outer "a" is another frame's
    EXPECT_EQ(scope.topSize(), 2u);
    scope.pop();
    EXPECT_EQ(scope.topSize(), 1u);
}

TEST(ScopeTest, HoldsManyNamesInOneFrame) {
    Core::Scope scope;
    const int count = 100'000;
    for (int i = 0; i < count; ++i)
        scope.declare(std::to_string(i), "var");
    // Redeclares 100 of the names, which must not raise the count.
    for (int i = 0; i < count; i += 1000)
        scope.declare(std::to_string(i), "var");
    EXPECT_EQ(scope.topSize(), static_cast<std::size_t>(count));
}

}  // namespace
