// Keys: the receiver's key node read, grabbed and passed on by the real backends — the Linux HID
// system with its node suppression and uinput stand-ins, the HID monitor and the key suppressor —
// next to another program reading the same nodes.

#include "EmulatedReceiver.hpp"
#include "GuestNodes.hpp"
#include "NodeReader.hpp"
#include "ReceiverKeys.hpp"
#include "Support/Eventually.hpp"
#include "TakingApplication.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace kestrune::testing {
namespace {

using namespace std::chrono_literals;
using namespace receiver_keys;

constexpr HIDUsage knobClockwise{HIDUsage::consumerPage, 0xE9};
constexpr HIDUsage knobCounterClockwise{HIDUsage::consumerPage, 0xEA};
constexpr HIDUsage knobPress{HIDUsage::consumerPage, 0xE2};

class KeyPath : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(receiver.plugIn());
        ASSERT_TRUE(receiverNodesReady());
        ASSERT_TRUE(application.start());
        ASSERT_TRUE(eventually(
            [this] { return (clone = readLetterNodeNamed(TakingApplication::standInName())) != nullptr; },
            [] {}, 5s))
            << application.lastTakingFailure();
        ASSERT_TRUE(eventually([&] { return application.holdsTheKeys(); }, [] {}, 5s));
        other = readLetterNodeNamed(EmulatedReceiver::name);
        ASSERT_NE(other, nullptr);
    }

    void press(std::uint8_t usage, std::chrono::milliseconds held = 0ms) {
        ASSERT_TRUE(receiver.holdKeys({usage}));
        std::this_thread::sleep_for(held);
        ASSERT_TRUE(receiver.holdKeys({}));
    }

    static std::vector<KeyStroke> withoutRepeats(std::vector<KeyStroke> strokes) {
        std::erase_if(strokes, [](const KeyStroke& stroke) { return stroke.value == 2; });
        return strokes;
    }

    SimulatedReceiver model;
    EmulatedReceiver receiver{model};
    // F5 and the knob, as a profile that gives the knob its modes takes it.
    TakingApplication application{{takenKey, knobClockwise, knobCounterClockwise, knobPress}};
    std::unique_ptr<NodeReader> clone;
    std::unique_ptr<NodeReader> other;
};

TEST_F(KeyPath, ATakenKeyIsPerformedOnceAndAnUntakenOnePassesThroughTheCloneOnce) {
    // Held past the kernel's repeat delay: repeats are no new presses.
    press(f5, 600ms);
    press(a);
    ASSERT_TRUE(eventually([this] { return withoutRepeats(clone->strokes()).size() >= 2; }, [] {}, 3s));
    std::this_thread::sleep_for(200ms);

    EXPECT_EQ(application.performedValues(takenKey), (std::vector<std::int64_t>{1, 0}));
    // The stand-in passes keys on without their scans.
    EXPECT_EQ(clone->strokes(),
              (std::vector<KeyStroke>{{.code = KEY_A, .value = 1}, {.code = KEY_A, .value = 0}}));
    // The receiver's node is the application's alone while its keys are taken.
    EXPECT_EQ(other->strokes(), std::vector<KeyStroke>{});
}

TEST_F(KeyPath, TheKnobsTurnsAndPressReachTheApplicationAsConsumerUsages) {
    for (const std::uint16_t usage : {0xE9, 0xEA, 0xE2}) {
        ASSERT_TRUE(receiver.holdConsumerKey(usage));
        ASSERT_TRUE(receiver.holdConsumerKey(0));
    }
    for (const HIDUsage consumer : {knobClockwise, knobCounterClockwise, knobPress}) {
        EXPECT_TRUE(eventually([&] { return application.performedValues(consumer).size() >= 2; }, [] {}, 3s));
        EXPECT_EQ(application.performedValues(consumer), (std::vector<std::int64_t>{1, 0})) << consumer.usage;
    }
}

TEST_F(KeyPath, AHeldKeyRepeatsOncePerKernelRepeat) {
    std::array<int, 2> repeat{};
    ASSERT_EQ(::ioctl(other->descriptor(), EVIOCGREP, repeat.data()), 0);
    const auto [delay, period] = repeat;
    press(a, 1500ms);
    ASSERT_TRUE(eventually([this] { return withoutRepeats(clone->strokes()).size() >= 2; }, [] {}, 3s));
    std::this_thread::sleep_for(300ms);

    std::vector<double> repeats;
    for (const KeyStroke& stroke : clone->strokes()) {
        EXPECT_EQ(stroke.code, KEY_A);
        if (stroke.value == 2) {
            repeats.push_back(stroke.time);
        }
    }
    const double expected = (1500.0 - delay) / period;
    EXPECT_GE(static_cast<double>(repeats.size()), expected * 0.5)
        << delay << " ms, then every " << period << " ms";
    EXPECT_LE(static_cast<double>(repeats.size()), expected * 1.3 + 2)
        << delay << " ms, then every " << period << " ms";
    // A second source of repeats would put two within one period.
    for (std::size_t i = 1; i < repeats.size(); ++i) {
        EXPECT_GE((repeats[i] - repeats[i - 1]) * 1000, period * 0.5) << "repeat " << i;
    }
}

TEST_F(KeyPath, AThousandMixedPressesAtOneKilohertzArriveWholeAndInOrder) {
    // The letters pass through the clone; every seventh press is the taken F5.
    std::vector<KeyStroke> passed;
    int takenPresses = 0;
    // One report a millisecond at most, as the receiver's USB endpoint is polled: a sender that
    // wakes late does not make up for it with a burst.
    auto next = std::chrono::steady_clock::now();
    const auto report = [&](const std::vector<std::uint8_t>& usages) {
        next = std::max(next + 1ms, std::chrono::steady_clock::now());
        std::this_thread::sleep_until(next);
        ASSERT_TRUE(receiver.holdKeys(usages));
    };
    for (int i = 0; i < 1000; ++i) {
        const std::uint8_t usage = i % 7 == 6 ? f5 : static_cast<std::uint8_t>(a + i % 26);
        report({usage});
        report({});
        if (usage == f5) {
            ++takenPresses;
        } else {
            const std::uint16_t code = letterKeys[usage - a];
            passed.push_back({.code = code, .value = 1});
            passed.push_back({.code = code, .value = 0});
        }
    }
    EXPECT_TRUE(eventually([&] { return clone->strokes().size() >= passed.size(); }, [] {}, 10s))
        << clone->strokes().size() << " of " << passed.size() << " key events";
    std::this_thread::sleep_for(200ms);

    EXPECT_EQ(clone->strokes(), passed);
    EXPECT_FALSE(clone->droppedAny());
    std::vector<std::int64_t> taken;
    for (int i = 0; i < takenPresses; ++i) {
        taken.insert(taken.end(), {1, 0});
    }
    EXPECT_TRUE(
        eventually([&] { return application.performedValues(takenKey).size() >= taken.size(); }, [] {}, 5s));
    EXPECT_EQ(application.performedValues(takenKey), taken);
}

// The desktop's Caps Lock, set on the stand-in, reaches the keyboard, and so it does when it is
// set in the middle of a flood of forwarded keys.
TEST_F(KeyPath, TheDesktopsLedsReachTheKeyboardAlsoInTheMiddleOfAFlood) {
    const int standIn =
        ::open(eventNodeNamed(TakingApplication::standInName()).c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(standIn, 0) << std::strerror(errno);
    const auto setCapsLock = [standIn](bool isOn) {
        std::array<input_event, 2> events{};
        events[0].type = EV_LED;
        events[0].code = LED_CAPSL;
        events[0].value = isOn ? 1 : 0;
        events[1].type = EV_SYN;
        events[1].code = SYN_REPORT;
        return ::write(standIn, events.data(), sizeof events) == static_cast<ssize_t>(sizeof events);
    };
    constexpr int capsLock = 0x02;
    const auto capsLockIsLit = [this] {
        return receiver.keyboardLeds() >= 0 && (receiver.keyboardLeds() & capsLock) != 0;
    };
    ASSERT_TRUE(setCapsLock(true));
    EXPECT_TRUE(eventually(capsLockIsLit, [] {}, 5s));

    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < 400; ++i) {
        if (i == 200) {
            ASSERT_TRUE(setCapsLock(false));
        }
        next = std::max(next + 1ms, std::chrono::steady_clock::now());
        std::this_thread::sleep_until(next);
        ASSERT_TRUE(receiver.holdKeys(
            i % 2 == 0 ? std::vector<std::uint8_t>{static_cast<std::uint8_t>(a + i / 2 % 26)}
                       : std::vector<std::uint8_t>{}));
    }
    EXPECT_TRUE(eventually([&] { return !capsLockIsLit(); }, [] {}, 5s));
    ::close(standIn);
}

} // namespace
} // namespace kestrune::testing
