#include "Platform/Hid/Linux/NodeSuppression.hpp"
#include "Platform/Input/EventNodeOpenWatch.hpp"
#include "Support/FakeInputNodes.hpp"
#include "Support/RecordingUinput.hpp"

#include <cerrno>
#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <linux/uinput.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <tuple>
#include <unistd.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Written = testing::WrittenEvent;

// Stamped as the kernel stamps a frame it delivers now.
std::vector<InputEventRecord> frame(std::uint32_t usage, std::uint16_t code, std::int32_t value) {
    const ContinuousClock::time_point now = ContinuousClock::now();
    return {{EV_MSC, MSC_SCAN, static_cast<std::int32_t>(usage), now},
            {EV_KEY, code, value, now},
            {EV_SYN, SYN_REPORT, 0, now}};
}

// A watch of the stand-in's opening whose outcome the test decides; readable once it has one.
class DecidedOpenWatch final : public EventNodeOpenWatch {
public:
    DecidedOpenWatch()
        : descriptor_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~DecidedOpenWatch() override { ::close(descriptor_); }
    DecidedOpenWatch(const DecidedOpenWatch&) = delete;
    DecidedOpenWatch& operator=(const DecidedOpenWatch&) = delete;

    void follow(const std::string& /*inputName*/, Bounds /*bounds*/) override {}
    int pollDescriptor() const override { return descriptor_; }
    Outcome outcome() override { return *outcome_; }

    // Shared with the test, which keeps deciding once the suppression owns the watch.
    std::shared_ptr<Outcome> decided() const { return outcome_; }

private:
    int descriptor_;
    std::shared_ptr<Outcome> outcome_ = std::make_shared<Outcome>(Outcome::waiting);
};

constexpr std::uint32_t f1 = 0x7003A;
constexpr std::uint32_t f2 = 0x7003B;

// Makes at once the stand-in the suppression asks for, as the system's stand-in thread would: the
// answer is then the one it gives with the stand-in.
NodeSuppression::Answer serve(NodeSuppression& suppression, InputNode& node, UinputPort& uinput,
                              NodeSuppression::Answer answer) {
    if (const auto setup = suppression.standInRequest(node)) {
        const NodeSuppression::Answer made =
            suppression.standInMade(node, UinputDevice::create(uinput, *setup));
        return answer == NodeSuppression::Answer::awaitsStandIn ? made : answer;
    }
    return answer;
}

class NodeSuppressionTest : public ::testing::Test {
protected:
    NodeSuppressionTest() {
        feed_->capabilities = {.keys = {KEY_F1, KEY_F2}, .relativeAxes = {}, .leds = {LED_NUML, LED_CAPSL}};
    }

    // The events happen on the node (its keys go down and up with them) and are read as one batch.
    void feed(const std::vector<InputEventRecord>& events) {
        feed_->push(events);
        std::vector<InputEventRecord> batch;
        node_->read(batch);
        suppression_.feed(*node_, batch);
        serve(suppression_, *node_, uinput_, NodeSuppression::Answer::applied);
    }

    NodeSuppression::Answer take(std::unordered_set<std::uint32_t> usages) {
        return serve(suppression_, *node_, uinput_, suppression_.take(*node_, std::move(usages)));
    }

    std::shared_ptr<testing::FakeNodeFeed> feed_ = std::make_shared<testing::FakeNodeFeed>();
    std::unique_ptr<InputNode> node_ = testing::FakeNodeFeed::node(feed_);
    testing::RecordingUinput uinput_;
    NodeSuppression suppression_{"Kestrune Vesk R38 Receiver"};
};

TEST_F(NodeSuppressionTest, UntakenFramesAreForwardedEventForEventAndTakenOnesKeptBack) {
    ASSERT_EQ(take({f1}), NodeSuppression::Answer::applied);
    EXPECT_TRUE(feed_->isGrabbed);
    EXPECT_THAT(uinput_.keyBits(), ElementsAre(KEY_F1, KEY_F2));

    feed(frame(f1, KEY_F1, 1));
    feed(frame(f1, KEY_F1, 0));
    feed(frame(f2, KEY_F2, 1));
    feed({{EV_KEY, KEY_F2, 2, {}}, {EV_SYN, SYN_REPORT, 0, {}}});
    feed(frame(f2, KEY_F2, 0));
    EXPECT_THAT(uinput_.written(), ElementsAre(Written{EV_KEY, KEY_F2, 1}, Written{EV_SYN, SYN_REPORT, 0},
                                               Written{EV_KEY, KEY_F2, 2}, Written{EV_SYN, SYN_REPORT, 0},
                                               Written{EV_KEY, KEY_F2, 0}, Written{EV_SYN, SYN_REPORT, 0}));
}

TEST_F(NodeSuppressionTest, AKeyHeldWhileTheTakenSetGrowsStillReachesTheSystemUntilItIsUp) {
    ASSERT_EQ(take({f1}), NodeSuppression::Answer::applied);
    feed(frame(f2, KEY_F2, 1));
    ASSERT_EQ(take({f1, f2}), NodeSuppression::Answer::applied);
    uinput_.clearWritten();

    feed({{EV_KEY, KEY_F2, 2, {}}, {EV_SYN, SYN_REPORT, 0, {}}});
    feed(frame(f2, KEY_F2, 0));
    // Up, it is taken from then on.
    feed(frame(f2, KEY_F2, 1));
    EXPECT_THAT(uinput_.written(), ElementsAre(Written{EV_KEY, KEY_F2, 2}, Written{EV_SYN, SYN_REPORT, 0},
                                               Written{EV_KEY, KEY_F2, 0}, Written{EV_SYN, SYN_REPORT, 0}));
}

TEST_F(NodeSuppressionTest, TheGrabWaitsUntilTheKernelSaysNoKeyIsDown) {
    struct Case {
        const char* name;
        // Held since before the node was opened: the node gave no event of them.
        std::vector<std::uint16_t> heldUnseen;
        // Pressed on the node, and read, before the take.
        std::vector<std::uint16_t> pressedSeen;
    };
    for (const Case& held :
         {Case{"seen going down", {}, {KEY_F2}}, Case{"held before the node was opened", {KEY_F2}, {}},
          Case{"one of each", {KEY_F1}, {KEY_F2}}}) {
        SCOPED_TRACE(held.name);
        auto feed = std::make_shared<testing::FakeNodeFeed>();
        auto node = testing::FakeNodeFeed::node(feed);
        testing::RecordingUinput uinput;
        NodeSuppression suppression{"Kestrune Vesk R38 Receiver"};
        const auto happen = [&](std::vector<InputEventRecord> events) {
            feed->push(std::move(events));
            std::vector<InputEventRecord> batch;
            node->read(batch);
            suppression.feed(*node, batch);
            serve(suppression, *node, uinput, NodeSuppression::Answer::applied);
        };
        const auto usageOf = [](std::uint16_t key) { return key == KEY_F1 ? f1 : f2; };
        feed->holdUnseen(held.heldUnseen);
        for (const std::uint16_t key : held.pressedSeen) {
            happen(frame(usageOf(key), key, 1));
        }

        EXPECT_EQ(serve(suppression, *node, uinput, suppression.take(*node, {f1})),
                  NodeSuppression::Answer::deferred);
        std::vector<std::uint16_t> releases = held.heldUnseen;
        releases.insert(releases.end(), held.pressedSeen.begin(), held.pressedSeen.end());
        for (const std::uint16_t key : releases) {
            EXPECT_FALSE(feed->isGrabbed) << key;
            happen(frame(usageOf(key), key, 0));
        }
        EXPECT_TRUE(feed->isGrabbed);
        EXPECT_TRUE(suppression.isGrabbed());
        // Every release came before the grab: the system saw them on the node itself.
        EXPECT_THAT(uinput.written(), IsEmpty());
    }
}

TEST_F(NodeSuppressionTest, ANodeThatCannotSayWhatIsDownWaitsForTheKeysSeenGoingDown) {
    feed_->keysDownError = ENODEV;
    feed(frame(f2, KEY_F2, 1));
    EXPECT_EQ(take({f1}), NodeSuppression::Answer::deferred);
    feed(frame(f2, KEY_F2, 0));
    EXPECT_TRUE(feed_->isGrabbed);
}

TEST_F(NodeSuppressionTest, TheGrabWaitsForTheEndOfTheBatchInWhichTheLastKeyWentUp) {
    feed(frame(f2, KEY_F2, 1));
    ASSERT_EQ(take({f1}), NodeSuppression::Answer::deferred);
    // Read at once: F2 came up and F1 went down for the system before any grab could be made.
    std::vector<InputEventRecord> both = frame(f2, KEY_F2, 0);
    const std::vector<InputEventRecord> press = frame(f1, KEY_F1, 1);
    both.insert(both.end(), press.begin(), press.end());
    feed(both);
    EXPECT_FALSE(feed_->isGrabbed);
    feed(frame(f1, KEY_F1, 0));
    EXPECT_TRUE(feed_->isGrabbed);
    EXPECT_THAT(uinput_.written(), IsEmpty());
    // While the keys stay down the kernel is asked once, not once a batch.
    const int asked = feed_->keysDownAsked;
    take({});
    feed(frame(f2, KEY_F2, 1));
    ASSERT_EQ(take({f1}), NodeSuppression::Answer::deferred);
    for (int repeat = 0; repeat < 5; ++repeat) {
        feed({{EV_KEY, KEY_F2, 2, {}}, {EV_SYN, SYN_REPORT, 0, {}}});
    }
    EXPECT_EQ(feed_->keysDownAsked, asked + 1);
}

TEST_F(NodeSuppressionTest, TheWholeFramesABatchForwardsAreOneWrite) {
    ASSERT_EQ(take({f1}), NodeSuppression::Answer::applied);
    uinput_.clearWritten();
    // Three frames read in one batch, one of them taken, and the start of a fourth.
    std::vector<InputEventRecord> batch;
    for (const auto& [usage, code, value] :
         {std::tuple{f2, KEY_F2, 1}, std::tuple{f1, KEY_F1, 1}, std::tuple{f2, KEY_F2, 0}}) {
        const auto one = frame(usage, code, value);
        batch.insert(batch.end(), one.begin(), one.end());
    }
    const auto fourth = frame(f2, KEY_F2, 1);
    batch.insert(batch.end(), fourth.begin(), fourth.end() - 1);
    suppression_.feed(*node_, batch);
    EXPECT_EQ(uinput_.writes(), 1);
    EXPECT_THAT(uinput_.written(), ElementsAre(Written{EV_KEY, KEY_F2, 1}, Written{EV_SYN, SYN_REPORT, 0},
                                               Written{EV_KEY, KEY_F2, 0}, Written{EV_SYN, SYN_REPORT, 0}));
    // The frame the batch broke goes whole with the batch that ends it, and a batch that forwards
    // nothing writes nothing.
    uinput_.clearWritten();
    suppression_.feed(*node_, std::vector<InputEventRecord>{fourth.back()});
    suppression_.feed(*node_, frame(f1, KEY_F1, 0));
    EXPECT_EQ(uinput_.writes(), 1);
    EXPECT_THAT(uinput_.written(), ElementsAre(Written{EV_KEY, KEY_F2, 1}, Written{EV_SYN, SYN_REPORT, 0}));
}

TEST_F(NodeSuppressionTest, AnLedTheDesktopSetsIsNotLostUnderALongBatch) {
    ASSERT_EQ(take({f1}), NodeSuppression::Answer::applied);
    // The kernel would hand every scan written back to the virtual device, in the 16 events it keeps
    // for the LEDs: the virtual device has none to send.
    EXPECT_THAT(uinput_.eventTypes(), ElementsAre(EV_KEY, EV_LED));
    uinput_.clearWritten();
    // Caps Lock set just before the input thread reads twenty frames it fell behind with.
    uinput_.setLedFromDesktop(LED_CAPSL, true);
    std::vector<InputEventRecord> batch;
    for (int press = 0; press < 10; ++press) {
        for (const std::int32_t value : {1, 0}) {
            const auto one = frame(f2, KEY_F2, value);
            batch.insert(batch.end(), one.begin(), one.end());
        }
    }
    suppression_.feed(*node_, batch);
    EXPECT_EQ(uinput_.writes(), 1);
    EXPECT_EQ(uinput_.written().size(), 40U);
    EXPECT_FALSE(suppression_.companionReadable(*node_));
    EXPECT_THAT(feed_->ledsSet(), ElementsAre(LedState{LED_CAPSL, true}));
}

TEST_F(NodeSuppressionTest, GivingBackReleasesWhatTheVirtualDeviceHolds) {
    ASSERT_EQ(take({f1}), NodeSuppression::Answer::applied);
    feed(frame(f2, KEY_F2, 1));
    uinput_.clearWritten();

    EXPECT_EQ(take({}), NodeSuppression::Answer::applied);
    EXPECT_THAT(uinput_.written(), ElementsAre(Written{EV_KEY, KEY_F2, 0}, Written{EV_SYN, SYN_REPORT, 0}));
    EXPECT_FALSE(feed_->isGrabbed);
    EXPECT_EQ(uinput_.destroys(), 1);
    EXPECT_FALSE(suppression_.isGrabbed());
}

// The stand-in is made away from the input thread: meanwhile the node stays the system's, and the
// stand-in of a node given back meanwhile goes unused.
TEST_F(NodeSuppressionTest, TheGrabWaitsForTheStandInMadeElsewhere) {
    ASSERT_EQ(suppression_.take(*node_, {f1}), NodeSuppression::Answer::awaitsStandIn);
    const auto setup = suppression_.standInRequest(*node_);
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->keys, (std::vector<std::uint16_t>{KEY_F1, KEY_F2}));
    // Asked once, however often the node is taken and read while it is made.
    EXPECT_EQ(suppression_.take(*node_, {f1, f2}), NodeSuppression::Answer::awaitsStandIn);
    suppression_.feed(*node_, frame(f2, KEY_F2, 1));
    suppression_.feed(*node_, frame(f2, KEY_F2, 0));
    EXPECT_FALSE(suppression_.standInRequest(*node_));
    EXPECT_FALSE(feed_->isGrabbed);

    EXPECT_EQ(suppression_.standInMade(*node_, UinputDevice::create(uinput_, *setup)),
              NodeSuppression::Answer::applied);
    EXPECT_TRUE(feed_->isGrabbed);
    EXPECT_THAT(uinput_.written(), IsEmpty());

    ASSERT_EQ(take({}), NodeSuppression::Answer::applied);
    ASSERT_EQ(suppression_.take(*node_, {f1}), NodeSuppression::Answer::awaitsStandIn);
    const auto again = suppression_.standInRequest(*node_);
    ASSERT_TRUE(again);
    ASSERT_EQ(take({}), NodeSuppression::Answer::applied);
    EXPECT_EQ(suppression_.standInMade(*node_, UinputDevice::create(uinput_, *again)),
              NodeSuppression::Answer::applied);
    EXPECT_FALSE(feed_->isGrabbed);
    EXPECT_FALSE(suppression_.isGrabbed());
    EXPECT_EQ(uinput_.destroys(), 2);
}

// Made, the stand-in reaches no one until the desktop opens it: the node stays the desktop's, read
// and passed on by no one else, until then or until the watch's bound, whichever comes first; given
// back meanwhile, the stand-in goes at once.
TEST_F(NodeSuppressionTest, TheGrabWaitsForTheDesktopToOpenTheStandIn) {
    using Outcome = EventNodeOpenWatch::Outcome;
    for (const auto& [outcome, grabs] : {std::pair{Outcome::opened, true}, std::pair{Outcome::timedOut, true},
                                         std::pair{Outcome::waiting, false}}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        ASSERT_EQ(suppression_.take(*node_, {f1}), NodeSuppression::Answer::awaitsStandIn);
        const auto setup = suppression_.standInRequest(*node_);
        ASSERT_TRUE(setup);
        auto watch = std::make_unique<DecidedOpenWatch>();
        const std::shared_ptr<Outcome> decided = watch->decided();
        const int watched = watch->pollDescriptor();
        ASSERT_EQ(suppression_.standInMade(*node_, UinputDevice::create(uinput_, *setup), std::move(watch)),
                  NodeSuppression::Answer::awaitsStandIn);
        EXPECT_EQ(suppression_.companionDescriptor(), watched);
        // Still waiting: read, and asked again, nothing changes.
        EXPECT_FALSE(suppression_.companionReadable(*node_));
        EXPECT_EQ(suppression_.take(*node_, {f1}), NodeSuppression::Answer::awaitsStandIn);
        suppression_.feed(*node_, frame(f2, KEY_F2, 1));
        suppression_.feed(*node_, frame(f2, KEY_F2, 0));
        EXPECT_FALSE(feed_->isGrabbed);
        EXPECT_THAT(uinput_.written(), IsEmpty());

        *decided = outcome;
        if (grabs) {
            EXPECT_EQ(suppression_.companionReadable(*node_), NodeSuppression::Answer::applied);
            EXPECT_TRUE(feed_->isGrabbed);
            EXPECT_NE(suppression_.companionDescriptor(), watched);
        } else {
            EXPECT_EQ(take({}), NodeSuppression::Answer::applied);
            EXPECT_EQ(uinput_.destroys(), uinput_.opens());
            EXPECT_EQ(suppression_.companionDescriptor(), -1);
        }
        ASSERT_EQ(take({}), NodeSuppression::Answer::applied);
        EXPECT_FALSE(feed_->isGrabbed);
    }
}

// Frames the kernel delivered before the grab reached the desktop from the node, even those the
// input thread reads only after it.
TEST_F(NodeSuppressionTest, FramesStampedBeforeTheGrabAreNotPassedOnAgain) {
    feed_->push(frame(f2, KEY_F2, 1));
    feed_->push(frame(f2, KEY_F2, 0));
    ASSERT_EQ(take({f1}), NodeSuppression::Answer::applied);
    feed(frame(f2, KEY_F2, 1));
    EXPECT_THAT(uinput_.written(), ElementsAre(Written{EV_KEY, KEY_F2, 1}, Written{EV_SYN, SYN_REPORT, 0}));
}

TEST_F(NodeSuppressionTest, AStandInThatCannotBeMadeFailsTheTake) {
    ASSERT_EQ(suppression_.take(*node_, {f1}), NodeSuppression::Answer::awaitsStandIn);
    ASSERT_TRUE(suppression_.standInRequest(*node_));
    EXPECT_EQ(suppression_.standInMade(*node_, std::unexpected("no access to /dev/uinput")),
              NodeSuppression::Answer::failed);
    EXPECT_FALSE(feed_->isGrabbed);
    // Asked again, it is asked for again.
    EXPECT_EQ(suppression_.take(*node_, {f1}), NodeSuppression::Answer::awaitsStandIn);
    EXPECT_TRUE(suppression_.standInRequest(*node_));
}

TEST_F(NodeSuppressionTest, ANodeHeldElsewhereIsBusyAndLeavesNoVirtualDevice) {
    feed_->grabAnswer = EBUSY;
    EXPECT_EQ(take({f1}), NodeSuppression::Answer::busy);
    EXPECT_FALSE(suppression_.isGrabbed());
    EXPECT_EQ(uinput_.opens(), 1);
    EXPECT_EQ(uinput_.destroys(), 1);
    feed_->grabAnswer = EIO;
    EXPECT_EQ(take({f1}), NodeSuppression::Answer::failed);
}

TEST_F(NodeSuppressionTest, LedsTheDesktopSetsOnTheVirtualDeviceReachTheKeyboard) {
    EXPECT_EQ(suppression_.companionDescriptor(), -1);
    ASSERT_EQ(take({f1}), NodeSuppression::Answer::applied);
    EXPECT_THAT(uinput_.ledBits(), ElementsAre(LED_NUML, LED_CAPSL));
    EXPECT_GE(suppression_.companionDescriptor(), 0);

    uinput_.setLedFromDesktop(LED_CAPSL, true);
    uinput_.setLedFromDesktop(LED_NUML, false);
    EXPECT_FALSE(suppression_.companionReadable(*node_));
    EXPECT_THAT(feed_->ledsSet(), ElementsAre(LedState{LED_CAPSL, true}, LedState{LED_NUML, false}));

    // Forwarded frames leave nothing to read: the virtual device is readable for the LEDs alone,
    // and the input thread is woken for nothing else.
    pollfd readable{.fd = suppression_.companionDescriptor(), .events = POLLIN, .revents = 0};
    feed(frame(f2, KEY_F2, 1));
    EXPECT_EQ(::poll(&readable, 1, 0), 0);
    uinput_.setLedFromDesktop(LED_CAPSL, false);
    feed(frame(f2, KEY_F2, 0));
    EXPECT_EQ(::poll(&readable, 1, 0), 1);
    EXPECT_FALSE(suppression_.companionReadable(*node_));
    EXPECT_THAT(feed_->ledsSet(), ElementsAre(LedState{LED_CAPSL, true}, LedState{LED_NUML, false},
                                              LedState{LED_CAPSL, false}));
    EXPECT_EQ(::poll(&readable, 1, 0), 0);

    take({});
    EXPECT_EQ(suppression_.companionDescriptor(), -1);
    EXPECT_FALSE(suppression_.companionReadable(*node_));
    EXPECT_EQ(feed_->ledsSet().size(), 3U);
}

} // namespace
} // namespace kestrune
