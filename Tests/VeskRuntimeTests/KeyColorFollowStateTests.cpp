/*
 * Checks that follow states are equal only when both case and payload match, and that the
 * accessors return the payload.
 */
#include "VeskRuntime/KeyLights/KeyColorFollowState.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using State = KeyColorFollowState;

TEST(KeyColorFollowStateTests, StatesCompareByCaseAndPayload) {
    EXPECT_EQ(State::following("A"), State::following("A"));
    EXPECT_NE(State::following("A"), State::waiting("A"));
    // An empty app name is still a name, distinct from having none.
    EXPECT_NE(State::following(""), State::following(std::nullopt));
    EXPECT_NE(State::limited("x"), State::failed("x"));
    EXPECT_EQ(State::applied("A").appName(), "A");
    EXPECT_EQ(State::off().appName(), std::nullopt);
    EXPECT_EQ(State::failed("x").message(), "x");
}

} // namespace
} // namespace kestrune
