#include "Platform/Hid/Linux/NodeSuppression.hpp"
#include "Support/FakeInputNodes.hpp"
#include "Support/RecordingUinput.hpp"

#include <cerrno>
#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <linux/uinput.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Written = testing::WrittenEvent;

std::vector<InputEventRecord> frame(std::uint32_t usage, std::uint16_t code, std::int32_t value) {
    return {{EV_MSC, MSC_SCAN, static_cast<std::int32_t>(usage), {}},
            {EV_KEY, code, value, {}},
            {EV_SYN, SYN_REPORT, 0, {}}};
}

constexpr std::uint32_t f1 = 0x7003A;
constexpr std::uint32_t f2 = 0x7003B;

class NodeSuppressionTest : public ::testing::Test {
protected:
    NodeSuppressionTest() {
        feed_->capabilities = {.keys = {KEY_F1, KEY_F2},
                               .relativeAxes = {},
                               .miscCodes = {MSC_SCAN},
                               .leds = {LED_NUML, LED_CAPSL}};
    }

    void feed(const std::vector<InputEventRecord>& events) { suppression_.feed(*node_, events); }

    std::shared_ptr<testing::FakeNodeFeed> feed_ = std::make_shared<testing::FakeNodeFeed>();
    std::unique_ptr<InputNode> node_ = testing::FakeNodeFeed::node(feed_);
    testing::RecordingUinput uinput_;
    NodeSuppression suppression_{uinput_, "Kestrune Vesk R38 Receiver"};
};

TEST_F(NodeSuppressionTest, UntakenFramesAreForwardedEventForEventAndTakenOnesKeptBack) {
    ASSERT_EQ(suppression_.take(*node_, {f1}), NodeSuppression::Answer::applied);
    EXPECT_TRUE(feed_->isGrabbed);
    EXPECT_THAT(uinput_.keyBits(), ElementsAre(KEY_F1, KEY_F2));

    feed(frame(f1, KEY_F1, 1));
    feed(frame(f1, KEY_F1, 0));
    feed(frame(f2, KEY_F2, 1));
    feed({{EV_KEY, KEY_F2, 2, {}}, {EV_SYN, SYN_REPORT, 0, {}}});
    feed(frame(f2, KEY_F2, 0));
    EXPECT_THAT(uinput_.written(), ElementsAre(Written{EV_MSC, MSC_SCAN, static_cast<std::int32_t>(f2)},
                                               Written{EV_KEY, KEY_F2, 1}, Written{EV_SYN, SYN_REPORT, 0},
                                               Written{EV_MSC, MSC_SCAN, static_cast<std::int32_t>(f2)},
                                               Written{EV_KEY, KEY_F2, 2}, Written{EV_SYN, SYN_REPORT, 0},
                                               Written{EV_MSC, MSC_SCAN, static_cast<std::int32_t>(f2)},
                                               Written{EV_KEY, KEY_F2, 0}, Written{EV_SYN, SYN_REPORT, 0}));
}

TEST_F(NodeSuppressionTest, AKeyHeldWhileTheTakenSetGrowsStillReachesTheSystemUntilItIsUp) {
    ASSERT_EQ(suppression_.take(*node_, {f1}), NodeSuppression::Answer::applied);
    feed(frame(f2, KEY_F2, 1));
    ASSERT_EQ(suppression_.take(*node_, {f1, f2}), NodeSuppression::Answer::applied);
    uinput_.clearWritten();

    feed({{EV_KEY, KEY_F2, 2, {}}, {EV_SYN, SYN_REPORT, 0, {}}});
    feed(frame(f2, KEY_F2, 0));
    // Up, it is taken from then on.
    feed(frame(f2, KEY_F2, 1));
    EXPECT_THAT(uinput_.written(), ElementsAre(Written{EV_MSC, MSC_SCAN, static_cast<std::int32_t>(f2)},
                                               Written{EV_KEY, KEY_F2, 2}, Written{EV_SYN, SYN_REPORT, 0},
                                               Written{EV_MSC, MSC_SCAN, static_cast<std::int32_t>(f2)},
                                               Written{EV_KEY, KEY_F2, 0}, Written{EV_SYN, SYN_REPORT, 0}));
}

TEST_F(NodeSuppressionTest, TheGrabWaitsUntilNoKeyIsDown) {
    feed(frame(f2, KEY_F2, 1));
    EXPECT_EQ(suppression_.take(*node_, {f1}), NodeSuppression::Answer::deferred);
    EXPECT_FALSE(feed_->isGrabbed);
    feed(frame(f2, KEY_F2, 0));
    EXPECT_TRUE(feed_->isGrabbed);
    EXPECT_TRUE(suppression_.isGrabbed());
    // The release came before the grab: the system saw it on the node itself.
    EXPECT_THAT(uinput_.written(), IsEmpty());
}

TEST_F(NodeSuppressionTest, GivingBackReleasesWhatTheVirtualDeviceHolds) {
    ASSERT_EQ(suppression_.take(*node_, {f1}), NodeSuppression::Answer::applied);
    feed(frame(f2, KEY_F2, 1));
    uinput_.clearWritten();

    EXPECT_EQ(suppression_.take(*node_, {}), NodeSuppression::Answer::applied);
    EXPECT_THAT(uinput_.written(), ElementsAre(Written{EV_KEY, KEY_F2, 0}, Written{EV_SYN, SYN_REPORT, 0}));
    EXPECT_FALSE(feed_->isGrabbed);
    EXPECT_EQ(uinput_.destroys(), 1);
    EXPECT_FALSE(suppression_.isGrabbed());
}

TEST_F(NodeSuppressionTest, ANodeHeldElsewhereIsBusyAndLeavesNoVirtualDevice) {
    feed_->grabAnswer = EBUSY;
    EXPECT_EQ(suppression_.take(*node_, {f1}), NodeSuppression::Answer::busy);
    EXPECT_FALSE(suppression_.isGrabbed());
    EXPECT_EQ(uinput_.opens(), 1);
    EXPECT_EQ(uinput_.destroys(), 1);
    feed_->grabAnswer = EIO;
    EXPECT_EQ(suppression_.take(*node_, {f1}), NodeSuppression::Answer::failed);
}

TEST_F(NodeSuppressionTest, LedsTheDesktopSetsOnTheVirtualDeviceReachTheKeyboard) {
    EXPECT_EQ(suppression_.virtualDescriptor(), -1);
    ASSERT_EQ(suppression_.take(*node_, {f1}), NodeSuppression::Answer::applied);
    EXPECT_THAT(uinput_.ledBits(), ElementsAre(LED_NUML, LED_CAPSL));
    EXPECT_GE(suppression_.virtualDescriptor(), 0);

    uinput_.setLedFromDesktop(LED_CAPSL, true);
    uinput_.setLedFromDesktop(LED_NUML, false);
    suppression_.passLedsBack(*node_);
    EXPECT_THAT(feed_->ledsSet(), ElementsAre(LedState{LED_CAPSL, true}, LedState{LED_NUML, false}));

    suppression_.take(*node_, {});
    EXPECT_EQ(suppression_.virtualDescriptor(), -1);
    suppression_.passLedsBack(*node_);
    EXPECT_EQ(feed_->ledsSet().size(), 2U);
}

} // namespace
} // namespace kestrune
