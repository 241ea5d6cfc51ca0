// Hot-plug: the receiver pulled out and plugged in again while the application runs.

#include "EmulatedReceiver.hpp"
#include "GuestNodes.hpp"
#include "GuestPace.hpp"
#include "NodeReader.hpp"
#include "ReceiverKeys.hpp"
#include "Support/Eventually.hpp"
#include "TakingApplication.hpp"

#include <gtest/gtest.h>

namespace kestrune::testing {
namespace {

using namespace std::chrono_literals;
using namespace receiver_keys;

class HotPlug : public ::testing::Test {
protected:
    // From udev having handled the receiver's nodes to its keys taken (the stand-in made) within a
    // second and the guest's slack over the wait, begun just before the plug-in, while the application
    // waits for the receiver.
    void plugInAndExpectTakenWithinASecond() {
        EXPECT_TRUE(
            eventually([] { return eventNodeNamed(TakingApplication::standInName()).empty(); }, [] {}, 3s));
        const WaitSlack slack;
        EXPECT_TRUE(receiver.plugIn());
        EXPECT_TRUE(receiverNodesReady());
        const auto plugged = std::chrono::steady_clock::now();
        EXPECT_TRUE(
            eventually([] { return !eventNodeNamed(TakingApplication::standInName()).empty(); }, [] {}, 5s))
            << application.lastTakingFailure();
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - plugged);
        noteTime("taken after plugging in", took);
        EXPECT_LT(took, 1s + slack.afterTheWait());
    }

    // The taken key reaches the application alone; an untaken one the stand-in.
    void expectTaken() {
        ASSERT_TRUE(receiverNodesReady());
        const auto other = readLetterNodeNamed(EmulatedReceiver::name);
        std::unique_ptr<NodeReader> clone;
        ASSERT_TRUE(eventually(
            [&] { return (clone = readLetterNodeNamed(TakingApplication::standInName())) != nullptr; }, [] {},
            3s));
        ASSERT_TRUE(eventually([&] { return application.holdsTheKeys(); }, [] {}, 5s));
        ASSERT_NE(other, nullptr);
        const std::size_t before = application.performedValues(takenKey).size();
        ASSERT_TRUE(receiver.holdKeys({f5}));
        ASSERT_TRUE(receiver.holdKeys({}));
        ASSERT_TRUE(receiver.holdKeys({a}));
        ASSERT_TRUE(receiver.holdKeys({}));
        EXPECT_TRUE(eventually([&] { return clone->strokes().size() >= 2; }, [] {}, 3s));
        EXPECT_TRUE(eventually([&] { return application.performedValues(takenKey).size() >= before + 2; },
                               [] {}, 3s));
        EXPECT_EQ(other->strokes(), std::vector<KeyStroke>{});
    }

    SimulatedReceiver model;
    EmulatedReceiver receiver{model};
    TakingApplication application{{takenKey}};
};

TEST_F(HotPlug, AReceiverPluggedInAfterTheStartIsTakenWithinASecond) {
    ASSERT_TRUE(application.start());
    ASSERT_NO_FATAL_FAILURE(plugInAndExpectTakenWithinASecond());
    ASSERT_NO_FATAL_FAILURE(expectTaken());
}

TEST_F(HotPlug, AReceiverPluggedInAgainIdleOrWithAKeyHeldIsTakenAgainWithNoKeyLeftDown) {
    ASSERT_TRUE(receiver.plugIn());
    ASSERT_TRUE(receiverNodesReady());
    ASSERT_TRUE(application.start());
    ASSERT_NO_FATAL_FAILURE(expectTaken());

    receiver.unplug();
    ASSERT_NO_FATAL_FAILURE(plugInAndExpectTakenWithinASecond());
    ASSERT_NO_FATAL_FAILURE(expectTaken());

    // A key held through the stand-in when the receiver goes comes up on it before it goes.
    std::unique_ptr<NodeReader> clone;
    ASSERT_TRUE(
        eventually([&] { return (clone = readLetterNodeNamed(TakingApplication::standInName())) != nullptr; },
                   [] {}, 3s));
    ASSERT_TRUE(eventually([&] { return application.holdsTheKeys(); }, [] {}, 5s));
    ASSERT_TRUE(receiver.holdKeys({a}));
    ASSERT_TRUE(eventually([&] { return !clone->strokes().empty(); }, [] {}, 3s));
    receiver.unplug();
    EXPECT_TRUE(eventually([&] { return clone->strokes().size() >= 2; }, [] {}, 3s));
    const std::vector<KeyStroke> strokes = clone->strokes();
    ASSERT_FALSE(strokes.empty());
    EXPECT_EQ(strokes.back().code, KEY_A);
    EXPECT_EQ(strokes.back().value, 0);
    clone.reset();

    ASSERT_NO_FATAL_FAILURE(plugInAndExpectTakenWithinASecond());
    ASSERT_NO_FATAL_FAILURE(expectTaken());
}

} // namespace
} // namespace kestrune::testing
