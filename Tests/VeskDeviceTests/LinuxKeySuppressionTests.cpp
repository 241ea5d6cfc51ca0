#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Hid/Linux/LinuxHidSystem.hpp"
#include "Platform/Input/KeyCombinationPoster.hpp"
#include "Platform/Input/SyntheticInputSink.hpp"
#include "Support/Eventually.hpp"
#include "Support/FakeInputNodes.hpp"
#include "Support/RecordingUinput.hpp"
#include "Support/SysfsFixture.hpp"
#include "VeskDevice/HIDMonitor.hpp"
#include "VeskDevice/Suppression/KernelReleasedWatchdog.hpp"
#include "VeskDevice/Suppression/SuppressionSession.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <mutex>
#include <unistd.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using Written = testing::WrittenEvent;

std::vector<InputEventRecord> frame(std::uint32_t usage, std::uint16_t code, std::int32_t value) {
    return {{EV_MSC, MSC_SCAN, static_cast<std::int32_t>(usage), {}},
            {EV_KEY, code, value, {}},
            {EV_SYN, SYN_REPORT, 0, {}}};
}

const DeviceIdentity linuxReceiver{0x3554, 0xFA09, "Vesk R38 Receiver"};

// The system's uinput calls, recorded where the test keeps them: they can be read after the system
// is gone.
class ForwardingUinput final : public UinputPort {
public:
    explicit ForwardingUinput(testing::RecordingUinput& recorder)
        : recorder_(recorder) {}

    int open(const char* path, int flags) override { return recorder_.open(path, flags); }
    int ioctl(int fd, unsigned long request, unsigned long argument) override {
        return recorder_.ioctl(fd, request, argument);
    }
    int ioctl(int fd, unsigned long request, void* argument) override {
        return recorder_.ioctl(fd, request, argument);
    }
    ssize_t read(int fd, void* data, std::size_t size) override { return recorder_.read(fd, data, size); }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        return recorder_.write(fd, data, size);
    }
    int close(int fd) override { return recorder_.close(fd); }

private:
    testing::RecordingUinput& recorder_;
};

// Taking keys over on Linux, end to end: the receiver's nodes are read by the HID monitor, the
// session silences F1 by grabbing them, and what is not taken goes on through the stand-in device.
class LinuxKeySuppressionTest : public ::testing::Test {
protected:
    LinuxKeySuppressionTest() {
        fixture_.addReceiver("1-2", 1);
        keys_ = opener_->add(fixture_.layout().devRoot / "input" / "event1");
        consumer_ = opener_->add(fixture_.layout().devRoot / "input" / "event2");
        keys_->capabilities = {.keys = {KEY_F1, KEY_F2}, .relativeAxes = {}, .leds = {LED_CAPSL}};
        system_ = std::make_unique<LinuxHidSystem>(
            LinuxHidSystem::Options{.layout = fixture_.layout(),
                                    .opener = std::move(opener_),
                                    .changeMonitor = nullptr,
                                    .receiverVendorID = 0x3554,
                                    .receiverProductID = 0xFA09,
                                    .rule = {},
                                    .uinput = std::make_unique<ForwardingUinput>(recorder_)});
        monitor_ =
            std::make_unique<HIDMonitor>(HIDMonitor::Scope::device(linuxReceiver),
                                         HIDMonitor::Reporting::keys, *system_, executor_, executor_.clock());
        monitor_->setOnEvent([this](const HIDInputEvent& event) { events_.push_back(event); });
        EXPECT_TRUE(monitor_->start().has_value());
        services_ = system_->keyMappingServices(executor_, [this] { ++changedHands_; });
        access_ = std::make_unique<SystemHIDServiceAccess>(*services_);
        session_ = std::make_unique<SuppressionSession>(
            std::make_unique<DeviceKeySuppressor>(*access_, watchdog_, static_cast<std::int32_t>(::getpid()),
                                                  DeviceKeySuppressor::keyMappingToolBuilder()));
    }

    // The input thread is real: wait for what it posts, within a bound.
    template <class Condition> bool eventually(Condition condition) {
        return testing::eventually(condition, [this] { executor_.runUntilIdle(); });
    }

    testing::SysfsFixture fixture_;
    std::unique_ptr<testing::FakeNodeOpener> opener_ = std::make_unique<testing::FakeNodeOpener>();
    std::shared_ptr<testing::FakeNodeFeed> keys_;
    std::shared_ptr<testing::FakeNodeFeed> consumer_;
    testing::RecordingUinput recorder_;
    testing::RecordingUinput* uinput_ = &recorder_;
    std::unique_ptr<LinuxHidSystem> system_;
    ManualExecutor executor_;
    std::unique_ptr<HIDMonitor> monitor_;
    std::vector<HIDInputEvent> events_;
    std::unique_ptr<HidEventServices> services_;
    // How often the services said that the keys changed hands behind the session's back.
    int changedHands_ = 0;
    std::unique_ptr<SystemHIDServiceAccess> access_;
    KernelReleasedWatchdog watchdog_;
    std::unique_ptr<SuppressionSession> session_;
};

TEST_F(LinuxKeySuppressionTest, TakenKeysReachOnlyTheApplicationAndTheRestGoesOn) {
    ASSERT_TRUE(session_->update(linuxReceiver, {HIDUsage::keyboard(0x3A)}));
    EXPECT_TRUE(eventually([&] { return keys_->isGrabbed && consumer_->isGrabbed; }));
    // Applied and checked: the second update trusts the check.
    EXPECT_TRUE(session_->update(linuxReceiver, {HIDUsage::keyboard(0x3A)}));

    keys_->push(frame(0x7003A, KEY_F1, 1));
    keys_->push(frame(0x7003B, KEY_F2, 1));
    ASSERT_TRUE(eventually([&] { return events_.size() == 2; }));
    EXPECT_EQ(events_[0].usage, HIDUsage::keyboard(0x3A));
    EXPECT_EQ(events_[1].usage, HIDUsage::keyboard(0x3B));
    EXPECT_TRUE(eventually([&] { return uinput_->written().size() == 2; }));
    EXPECT_THAT(uinput_->written(), ElementsAre(Written{EV_KEY, KEY_F2, 1}, Written{EV_SYN, SYN_REPORT, 0}));

    // Giving back releases the forwarded F2 that is still down.
    session_->release();
    EXPECT_TRUE(eventually([&] { return !keys_->isGrabbed; }));
    EXPECT_THAT(uinput_->written(), Contains(Written{EV_KEY, KEY_F2, 0}));
    EXPECT_EQ(changedHands_, 0);
}

// The nodes are grabbed on the input thread: a node that does not answer holds up no write, and
// the keys are taken once it answers.
TEST_F(LinuxKeySuppressionTest, AWriteNeverWaitsForTheNodes) {
    keys_->grabHeld = true;
    EXPECT_TRUE(session_->update(linuxReceiver, {HIDUsage::keyboard(0x3A)}));
    EXPECT_FALSE(keys_->isGrabbed);
    keys_->grabHeld = false;
    EXPECT_TRUE(eventually([&] { return keys_->isGrabbed && consumer_->isGrabbed; }));
    EXPECT_EQ(changedHands_, 0);
}

// Quitting right after giving back: what the stand-in holds is released before the nodes close.
TEST_F(LinuxKeySuppressionTest, KeysGivenBackJustBeforeTheEndAreGivenBackInFull) {
    ASSERT_TRUE(session_->update(linuxReceiver, {HIDUsage::keyboard(0x3A)}));
    ASSERT_TRUE(eventually([&] { return keys_->isGrabbed.load(); }));
    keys_->push(frame(0x7003B, KEY_F2, 1));
    ASSERT_TRUE(eventually([&] { return uinput_->written().size() == 2; }));
    session_->release();
    session_.reset();
    access_.reset();
    services_.reset();
    monitor_.reset();
    system_.reset();
    EXPECT_THAT(uinput_->written(), Contains(Written{EV_KEY, KEY_F2, 0}));
}

TEST_F(LinuxKeySuppressionTest, AnUnpluggedNodesForwardedKeysComeUpAtOnce) {
    ASSERT_TRUE(session_->update(linuxReceiver, {HIDUsage::keyboard(0x3A)}));
    // Pressed before the grab, F2 would be the desktop's own and wait for the grab instead.
    ASSERT_TRUE(eventually([&] { return keys_->isGrabbed.load(); }));
    keys_->push(frame(0x7003B, KEY_F2, 1));
    ASSERT_TRUE(eventually([&] { return uinput_->written().size() == 2; }));

    // No removal notice comes here: the node's own word is enough.
    keys_->unplug();
    EXPECT_TRUE(eventually([&] {
        const std::vector<Written> written = uinput_->written();
        return std::ranges::find(written, Written{EV_KEY, KEY_F2, 0}) != written.end();
    }));
}

TEST_F(LinuxKeySuppressionTest, TheDesktopsLedsReachTheGrabbedKeyboardForAsLongAsItIsTaken) {
    ASSERT_TRUE(session_->update(linuxReceiver, {HIDUsage::keyboard(0x3A)}));
    ASSERT_TRUE(eventually([&] { return keys_->isGrabbed.load(); }));
    uinput_->setLedFromDesktop(LED_CAPSL, true);
    EXPECT_TRUE(eventually([&] { return keys_->ledsSet() == std::vector{LedState{LED_CAPSL, true}}; }));

    // Given back and taken again: the new stand-in passes them on too.
    const int standIns = uinput_->opens();
    session_->release();
    ASSERT_TRUE(session_->update(linuxReceiver, {HIDUsage::keyboard(0x3A)}));
    ASSERT_TRUE(eventually([&] { return uinput_->opens() == standIns + 2 && keys_->isGrabbed; }));
    uinput_->setLedFromDesktop(LED_CAPSL, false);
    EXPECT_TRUE(eventually([&] { return keys_->ledsSet().size() == 2; }));
    EXPECT_EQ(keys_->ledsSet().back(), (LedState{LED_CAPSL, false}));
}

// The write answers before the nodes do, so the refusal comes late: the session hears of it, the
// next write is refused with the reason, and no node stays taken. Once that program lets go, the
// keys are taken at a later write.
TEST_F(LinuxKeySuppressionTest, ANodeHeldByAnotherProgramIsARefusal) {
    consumer_->grabAnswer = EBUSY;
    EXPECT_TRUE(session_->update(linuxReceiver, {HIDUsage::keyboard(0x3A)}));
    ASSERT_TRUE(eventually([&] { return changedHands_ == 1; }));
    EXPECT_FALSE(session_->update(linuxReceiver, {HIDUsage::keyboard(0x3A)}));
    ASSERT_TRUE(session_->failure().has_value());
    EXPECT_EQ(session_->failure()->kind(), SuppressionFailure::Kind::refused);
    EXPECT_THAT(session_->failure()->text(), ::testing::HasSubstr("held exclusively by another program"));
    EXPECT_FALSE(session_->heldDevice().has_value());
    // The node that had been grabbed is given back.
    EXPECT_TRUE(eventually([&] { return !keys_->isGrabbed; }));

    consumer_->grabAnswer = 0;
    EXPECT_TRUE(eventually([&] {
        return session_->update(linuxReceiver, {HIDUsage::keyboard(0x3A)}) && keys_->isGrabbed &&
               consumer_->isGrabbed;
    }));
    EXPECT_TRUE(session_->update(linuxReceiver, {HIDUsage::keyboard(0x3A)}));
    EXPECT_TRUE(keys_->isGrabbed);
}

// The guard's limit is real time: long enough that a loaded machine, which may leave the test's
// loop unpumped for a while where it does pump it, never looks hung to it; the waits for what the
// guard does are on the keys, with room to spare.
TEST_F(LinuxKeySuppressionTest, AMainLoopThatStopsAnsweringGetsTheKeysBack) {
    constexpr auto stallLimit = 1500ms;
    constexpr auto patience = 60s;
    services_.reset();
    access_.reset();
    session_.reset();
    int returned = 0;
    services_ = system_->keyMappingServices(executor_, [&] { ++returned; }, stallLimit);
    access_ = std::make_unique<SystemHIDServiceAccess>(*services_);
    session_ = std::make_unique<SuppressionSession>(
        std::make_unique<DeviceKeySuppressor>(*access_, watchdog_, static_cast<std::int32_t>(::getpid()),
                                              DeviceKeySuppressor::keyMappingToolBuilder()));
    const auto pumped = [this, patience](auto condition) {
        return testing::eventually(condition, [this] { executor_.runUntilIdle(); }, patience);
    };
    ASSERT_TRUE(session_->update(linuxReceiver, {HIDUsage::keyboard(0x3A)}));
    ASSERT_TRUE(pumped([&] { return keys_->isGrabbed.load(); }));

    // The executor is not run: the main loop hangs, with a taken F1 waiting in it.
    keys_->push(frame(0x7003A, KEY_F1, 1));
    ASSERT_TRUE(testing::eventually([&] { return !keys_->isGrabbed; }, [] {}, patience));
    // Given back, F1 reaches the desktop; the application must not perform it as well.
    keys_->push(frame(0x7003A, KEY_F1, 0));
    keys_->push(frame(0x7003A, KEY_F1, 1));
    keys_->push(frame(0x7003A, KEY_F1, 0));
    EXPECT_TRUE(testing::eventually(
        [&] {
            const std::scoped_lock lock(keys_->mutex);
            return keys_->waiting.empty();
        },
        [] {}, patience));

    // Once it answers again, nothing late is performed, and its owner hears at once.
    executor_.runUntilIdle();
    EXPECT_THAT(events_, IsEmpty());
    EXPECT_EQ(returned, 1);
    // The check fails and the keys are taken over anew; from then on they are performed.
    EXPECT_TRUE(session_->update(linuxReceiver, {HIDUsage::keyboard(0x3A)}));
    EXPECT_TRUE(pumped([&] { return keys_->isGrabbed.load(); }));
    keys_->push(frame(0x7003A, KEY_F1, 1));
    EXPECT_TRUE(pumped([&] { return events_.size() == 1; }));
    EXPECT_EQ(returned, 1) << "the loop looked hung while it was answering";
}

// The keys the input thread posts, as the desktop gets them; read by the test while the input
// thread posts.
class DesktopKeys final : public SyntheticInputSink {
public:
    bool mayPost() const override { return true; }
    std::vector<std::uint16_t> heldModifierKeys() const override { return {}; }
    bool key(std::uint16_t keyCode, bool isDown) override {
        const std::scoped_lock lock(mutex_);
        keys_.emplace_back(keyCode, isDown);
        return true;
    }
    bool scroll(std::int32_t, std::int32_t) override { return true; }
    std::optional<char32_t> untypable(std::string_view) override { return std::nullopt; }
    bool text(std::string_view) override { return true; }

    std::vector<std::pair<std::uint16_t, bool>> keys() const {
        const std::scoped_lock lock(mutex_);
        return keys_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::uint16_t, bool>> keys_;
};

// F1 and F2 taken, F1 posting Ctrl+C from the input thread; the keys' values reach a monitor on a
// main loop that runs only when the test says, so that what the input thread does alone shows.
class InputThreadPostingTest : public LinuxKeySuppressionTest {
protected:
    InputThreadPostingTest() {
        monitor_.reset();
        heldLoopMonitor_ =
            std::make_unique<HIDMonitor>(HIDMonitor::Scope::device(linuxReceiver),
                                         HIDMonitor::Reporting::keys, *system_, heldLoop_, heldLoop_.clock());
        heldLoopMonitor_->setOnEvent([this](const HIDInputEvent& event) { heard_.push_back(event); });
        EXPECT_TRUE(heldLoopMonitor_->start().has_value());
        heldLoop_.runUntilIdle();
        EXPECT_TRUE(session_->update(linuxReceiver, {HIDUsage::keyboard(0x3A), HIDUsage::keyboard(0x3B)}));
        EXPECT_TRUE(eventually([&] { return keys_->isGrabbed.load(); }));
        system_->postTakenKeys(std::make_shared<const DirectKeyTable>(
            poster_, std::unordered_map<std::uint32_t, DirectKeyTable::Stroke>{
                         {0x7003A, {.key = KEY_C, .modifiers = {KEY_LEFTCTRL}}}}));
    }

    // The input thread lets go of what F1 holds as the nodes close, on the desktop kept here.
    ~InputThreadPostingTest() override {
        session_.reset();
        access_.reset();
        services_.reset();
        heldLoopMonitor_.reset();
        system_.reset();
    }

    // Waits on the input thread alone, the held main loop left as it is.
    template <class Condition> bool byTheInputThread(Condition condition) {
        return testing::eventually(condition, [this] { executor_.runUntilIdle(); });
    }
    // Whether each value the held main loop heard was posted already, in order.
    std::vector<bool> postedFlags() const {
        std::vector<bool> flags;
        for (const HIDInputEvent& event : heard_) {
            flags.push_back(event.postedByInputThread);
        }
        return flags;
    }

    using Keys = std::vector<std::pair<std::uint16_t, bool>>;
    const Keys copyDown{{KEY_LEFTCTRL, true}, {KEY_C, true}};
    const Keys copyUp{{KEY_C, false}, {KEY_LEFTCTRL, false}};

    DesktopKeys desktop_;
    std::shared_ptr<KeyCombinationPoster> poster_ = std::make_shared<KeyCombinationPoster>(desktop_);
    ManualExecutor heldLoop_;
    std::unique_ptr<HIDMonitor> heldLoopMonitor_;
    std::vector<HIDInputEvent> heard_;
};

TEST_F(InputThreadPostingTest, ATakenKeysCombinationReachesTheDesktopWhileTheMainLoopWaits) {
    keys_->push(frame(0x7003A, KEY_F1, 1));
    ASSERT_TRUE(byTheInputThread([&] { return desktop_.keys() == copyDown; }));
    keys_->push(frame(0x7003A, KEY_F1, 0));
    Keys both = copyDown;
    both.insert(both.end(), copyUp.begin(), copyUp.end());
    ASSERT_TRUE(byTheInputThread([&] { return desktop_.keys() == both; }));
    // The main loop still hears both edges, told not to post them again.
    heldLoop_.runUntilIdle();
    EXPECT_THAT(postedFlags(), ElementsAre(true, true));
}

// A taken key the main loop handles comes first: what follows it waits for the main loop too, in
// the same batch or in a later one, so that the desktop gets the keys in the order they were
// pressed; once the main loop caught up, the table's key is posted here again.
TEST_F(InputThreadPostingTest, WhatFollowsAKeyLeftToTheMainLoopGoesTheMainLoopsWay) {
    const auto batch = [this](std::initializer_list<std::pair<std::uint16_t, std::int32_t>> keys) {
        std::vector<InputEventRecord> events;
        for (const auto& [code, value] : keys) {
            std::ranges::copy(frame(code == KEY_F1 ? 0x7003A : 0x7003B, code, value),
                              std::back_inserter(events));
        }
        keys_->push(events);
        // Read and handed on, the held main loop holds it.
        return byTheInputThread([&] { return heldLoop_.pendingCount() > 0; });
    };
    // In a later batch: queued behind the first, for the drain already pending.
    ASSERT_TRUE(batch({{KEY_F2, 1}}));
    keys_->push(frame(0x7003A, KEY_F1, 1));
    ASSERT_TRUE(byTheInputThread([&] {
        const std::scoped_lock lock(keys_->mutex);
        return keys_->waiting.empty();
    }));
    // The input thread passes the desktop's LEDs on after the batch it is reading: once they are
    // there, F1 was handed on.
    uinput_->setLedFromDesktop(LED_CAPSL, true);
    ASSERT_TRUE(byTheInputThread([&] { return !keys_->ledsSet().empty(); }));
    EXPECT_EQ(heldLoop_.pendingCount(), 1U);
    heldLoop_.runUntilIdle();
    ASSERT_TRUE(batch({{KEY_F1, 0}, {KEY_F2, 0}}));
    heldLoop_.runUntilIdle();
    // In the same batch.
    ASSERT_TRUE(batch({{KEY_F2, 1}, {KEY_F1, 1}}));
    heldLoop_.runUntilIdle();
    ASSERT_TRUE(batch({{KEY_F1, 0}, {KEY_F2, 0}}));
    heldLoop_.runUntilIdle();
    EXPECT_THAT(desktop_.keys(), IsEmpty());
    EXPECT_THAT(postedFlags(), Each(false));

    keys_->push(frame(0x7003A, KEY_F1, 1));
    ASSERT_TRUE(byTheInputThread([&] { return desktop_.keys() == copyDown; }));
    heldLoop_.runUntilIdle();
    ASSERT_EQ(heard_.size(), 9U);
    EXPECT_TRUE(heard_.back().postedByInputThread);
}

// Given back, or unplugged, the node's up edges will not come: what its keys hold comes up at once.
TEST_F(InputThreadPostingTest, ANodeGivenBackOrUnpluggedLetsGoOfWhatItsKeysHold) {
    for (const bool unplug : {false, true}) {
        const std::size_t before = desktop_.keys().size();
        keys_->push(frame(0x7003A, KEY_F1, 1));
        ASSERT_TRUE(byTheInputThread([&] { return desktop_.keys().size() == before + 2; }));
        if (unplug) {
            keys_->unplug();
        } else {
            session_->release();
        }
        Keys both = copyDown;
        both.insert(both.end(), copyUp.begin(), copyUp.end());
        ASSERT_TRUE(byTheInputThread([&] { return desktop_.keys().size() == before + 4; }))
            << (unplug ? "unplugged" : "given back");
        const Keys posted = desktop_.keys();
        EXPECT_EQ(Keys(posted.begin() + static_cast<std::ptrdiff_t>(before), posted.end()), both);
        if (!unplug) {
            // The node is taken again once F1, still held, is up.
            keys_->push(frame(0x7003A, KEY_F1, 0));
            ASSERT_TRUE(
                session_->update(linuxReceiver, {HIDUsage::keyboard(0x3A), HIDUsage::keyboard(0x3B)}));
            ASSERT_TRUE(eventually([&] { return keys_->isGrabbed.load(); }));
        }
    }
}

} // namespace
} // namespace kestrune
