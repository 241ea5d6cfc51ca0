#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Hid/Linux/EvdevInputNode.hpp"
#include "Platform/Hid/Linux/InputLoop.hpp"
#include "Platform/Hid/Linux/LinuxHidSystem.hpp"
#include "Platform/Hid/Linux/UdevDeviceChangeMonitor.hpp"
#include "Support/Eventually.hpp"
#include "Support/FakeInputNodes.hpp"
#include "Support/RecordingUinput.hpp"
#include "Support/SysfsFixture.hpp"

#include <atomic>
#include <chrono>
#include <fmt/format.h>
#include <fstream>
#include <future>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <string>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace descriptors = testing::descriptors;
using testing::FakeNodeFeed;

constexpr std::int64_t receiverVendor = 0x3554;
constexpr std::int64_t receiverProduct = 0xFA09;

std::vector<InputEventRecord> keyFrame(std::uint32_t usage, std::uint16_t code, std::int32_t value, int ms) {
    const ContinuousClock::time_point time(std::chrono::milliseconds{ms});
    return {{EV_MSC, MSC_SCAN, static_cast<std::int32_t>(usage), time},
            {EV_KEY, code, value, time},
            {EV_SYN, SYN_REPORT, 0, time}};
}

struct Seen {
    std::string device;
    std::uint32_t page;
    std::uint32_t usage;
    std::int64_t value;
    ContinuousClock::time_point time;
    bool operator==(const Seen&) const = default;
};

std::string idOf(const HidDevice& device) {
    return fmt::format("{:04X}:{:04X}/{:X}", *device.property(hid_key::vendorID)->number(),
                       *device.property(hid_key::productID)->number(),
                       *device.property(hid_key::primaryUsagePage)->number());
}

// The system over a fixture tree, with nodes in memory and the real input thread between them.
class LinuxHidSystemTest : public ::testing::Test {
protected:
    LinuxHidSystemTest() {
        fixture_.addReceiver("1-2", 1);
        fixture_.addUsbDevice("1-5", 0x046D, 0xC077, "USB Optical Mouse", "Logi",
                              {{"0003:046D:C077.0008", "Mouse", descriptors::mouse(), {"event8"}}});
        keys_ = opener_->add(node("event1"));
        consumer_ = opener_->add(node("event2"));
        mouse_ = opener_->add(node("event8"));
    }

    std::filesystem::path node(const std::string& name) const {
        return fixture_.layout().devRoot / "input" / name;
    }

    std::unique_ptr<LinuxHidSystem> makeSystem(std::vector<std::filesystem::path> rulePlaces = {}) {
        LinuxHidSystem::Options options{.layout = fixture_.layout(),
                                        .opener = std::move(opener_),
                                        .changeMonitor = std::move(monitor_),
                                        .receiverVendorID = receiverVendor,
                                        .receiverProductID = receiverProduct,
                                        .rule = {},
                                        .uinput = uinput_};
        options.rule.installedPlaces = std::move(rulePlaces);
        return std::make_unique<LinuxHidSystem>(std::move(options));
    }

    std::unique_ptr<HidManager> watchReceiver(HidSystem& system) {
        auto manager = system.createManager();
        manager->setDeviceMatching({{{"VendorID", receiverVendor}, {"ProductID", receiverProduct}}});
        manager->setInputValueCallback([this](const HidValue& value) {
            seen_.push_back(
                {idOf(*value.device), value.usagePage, value.usage, value.integerValue, value.timestamp});
        });
        manager->setDeviceMatchingCallback(
            [this](const auto& device) { arrivals_.push_back(idOf(*device)); });
        manager->setDeviceRemovalCallback([this](const auto& device) { removals_.push_back(idOf(*device)); });
        manager->schedule(executor_);
        return manager;
    }

    // A manager of the receiver, opened, with the arrivals of its start seen and forgotten.
    std::unique_ptr<HidManager> openedReceiver(HidSystem& system) {
        auto manager = watchReceiver(system);
        EXPECT_EQ(manager->open(), hid_return::success);
        EXPECT_TRUE(eventually([&] { return arrivals_.size() == 3; }));
        arrivals_.clear();
        return manager;
    }

    // The receiver's interfaces leave the bus, as when it is pulled out.
    void removeReceiver() {
        for (const auto& interface : testing::receiverInterfaces(1)) {
            fixture_.removeInterface(interface.id);
        }
    }

    // The input thread is real: wait for what it posts, within a bound.
    template <class Condition> bool eventually(Condition condition) {
        return testing::eventually(condition, [this] { executor_.runUntilIdle(); });
    }

    // A batch of its own, once the input thread has read it, the manager's loop left as it is: the
    // input thread is done with every batch before it.
    bool read(FakeNodeFeed& feed, std::vector<InputEventRecord> batch) {
        feed.push(std::move(batch));
        return testing::eventually(
            [&] {
                const std::scoped_lock lock(feed.mutex);
                return feed.waiting.empty();
            },
            [] {});
    }

    testing::SysfsFixture fixture_;
    std::unique_ptr<testing::FakeNodeOpener> opener_ = std::make_unique<testing::FakeNodeOpener>();
    testing::FakeNodeOpener* openerView_ = opener_.get();
    std::unique_ptr<testing::FakeChangeMonitor> monitor_ = std::make_unique<testing::FakeChangeMonitor>();
    testing::FakeChangeMonitor* monitorView_ = monitor_.get();
    std::shared_ptr<testing::RecordingUinput> uinput_ = std::make_shared<testing::RecordingUinput>();
    std::shared_ptr<testing::FakeNodeFeed> keys_;
    std::shared_ptr<testing::FakeNodeFeed> consumer_;
    std::shared_ptr<testing::FakeNodeFeed> mouse_;
    ManualExecutor executor_;
    std::vector<Seen> seen_;
    std::vector<std::string> arrivals_;
    std::vector<std::string> removals_;
};

TEST_F(LinuxHidSystemTest, KeyFramesOfOpenedNodesReachTheManagerInOrder) {
    auto system = makeSystem();
    auto manager = watchReceiver(*system);
    ASSERT_EQ(manager->copyDevices().size(), 3U);
    ASSERT_EQ(manager->open(), hid_return::success);
    EXPECT_EQ(keys_->opens, 1);
    EXPECT_EQ(mouse_->opens, 0);

    // Each node keeps its own order; two nodes are read in whatever order they become ready.
    keys_->push(keyFrame(0x7003A, KEY_F1, 1, 10));
    keys_->push(keyFrame(0x7003A, KEY_F1, 2, 12));
    keys_->push(keyFrame(0x7003A, KEY_F1, 0, 13));
    ASSERT_TRUE(eventually([&] { return seen_.size() >= 2; }));
    consumer_->push(keyFrame(0xC00E9, KEY_VOLUMEUP, 1, 14));

    const auto at = [](int ms) { return ContinuousClock::time_point(std::chrono::milliseconds{ms}); };
    ASSERT_TRUE(eventually([&] { return seen_.size() >= 3; }));
    EXPECT_THAT(seen_, ElementsAre(Seen{"3554:FA09/1", 0x07, 0x3A, 1, at(10)},
                                   Seen{"3554:FA09/1", 0x07, 0x3A, 0, at(13)},
                                   Seen{"3554:FA09/C", 0x0C, 0xE9, 1, at(14)}));

    manager->close();
    EXPECT_TRUE(eventually([&] { return keys_->closes == 1 && consumer_->closes == 1; }));
}

// Batches that come while the manager's loop has not run wait for one wake-up of the loop, which
// hands them all on in order; a manager closed before its loop runs gets none of what waited.
TEST_F(LinuxHidSystemTest, BatchesThatWaitForTheLoopGoInOneDrainAndNoneAfterAClose) {
    auto system = makeSystem();
    auto manager = openedReceiver(*system);
    const auto at = [](int ms) { return ContinuousClock::time_point(std::chrono::milliseconds{ms}); };
    const auto threeBatches = [&] {
        return read(*keys_, keyFrame(0x7003A, KEY_F1, 1, 10)) &&
               read(*keys_, keyFrame(0x7003A, KEY_F1, 0, 11)) &&
               read(*keys_, keyFrame(0x7003B, KEY_F2, 1, 12));
    };

    ASSERT_TRUE(threeBatches());
    EXPECT_EQ(executor_.pendingCount(), 1U);
    ASSERT_TRUE(eventually([&] { return seen_.size() == 3; }));
    EXPECT_THAT(seen_, ElementsAre(Seen{"3554:FA09/1", 0x07, 0x3A, 1, at(10)},
                                   Seen{"3554:FA09/1", 0x07, 0x3A, 0, at(11)},
                                   Seen{"3554:FA09/1", 0x07, 0x3B, 1, at(12)}));

    seen_.clear();
    ASSERT_TRUE(threeBatches());
    manager->close();
    executor_.runUntilIdle();
    EXPECT_THAT(seen_, IsEmpty());
}

// The main loop hangs with a taken key's values waiting for it. Once the guard gave the keys back,
// the node's keys reach the desktop, so what waited is dropped when the loop answers again.
TEST_F(LinuxHidSystemTest, WhatWaitedForAHungLoopIsDroppedOnceTheGuardGaveTheKeysBack) {
    // Real time, as the guard's: long enough that a loaded machine, pumping the loop where the
    // test does, never looks hung; the waits for what the guard does have room to spare.
    constexpr auto stallLimit = 1500ms;
    constexpr auto patience = 60s;
    keys_->capabilities = {.keys = {KEY_F1, KEY_F2}, .relativeAxes = {}, .leds = {}};
    auto system = makeSystem();
    auto manager = openedReceiver(*system);
    auto services = system->keyMappingServices(executor_, {}, stallLimit);
    const HidProperty silenceF1(HidProperty::List{
        HidProperty::Dictionary{{"HIDKeyboardModifierMappingSrc", std::int64_t{0x7'0000'003A}},
                                {"HIDKeyboardModifierMappingDst", 0}}});
    for (const auto& service : services->copyServices()) {
        const auto page = service->property(hid_key::primaryUsagePage);
        const auto vendor = service->property(hid_key::vendorID);
        if (page && vendor && page->number() && vendor->number() && *page->number() == 1 &&
            *vendor->number() == receiverVendor) {
            EXPECT_EQ(service->setProperty("UserKeyMapping", silenceF1), hid_return::success);
        }
    }
    ASSERT_TRUE(testing::eventually([&] { return keys_->isGrabbed.load(); },
                                    [this] { executor_.runUntilIdle(); }, patience));

    ASSERT_TRUE(read(*keys_, keyFrame(0x7003A, KEY_F1, 1, 10)));
    ASSERT_TRUE(read(*keys_, keyFrame(0x7003A, KEY_F1, 0, 11)));
    ASSERT_TRUE(testing::eventually([&] { return !keys_->isGrabbed; }, [] {}, patience));
    executor_.runUntilIdle();
    EXPECT_THAT(seen_, IsEmpty());
}

// At shutdown the system may go before what the application still holds of it: its managers and
// key-mapping services. Asked then to take or give back keys, the nodes answer without an input
// thread, and the grabs ended with it.
TEST_F(LinuxHidSystemTest, KeysAskedForAfterTheSystemWentAreAnsweredWithoutItsInputThread) {
    keys_->capabilities = {.keys = {KEY_F1, KEY_F2}, .relativeAxes = {}, .leds = {}};
    auto system = makeSystem();
    auto manager = openedReceiver(*system);
    auto services = system->keyMappingServices(executor_, {}, 60s);
    const auto mapping = [](std::int64_t source) {
        return HidProperty(HidProperty::List{HidProperty::Dictionary{
            {"HIDKeyboardModifierMappingSrc", source}, {"HIDKeyboardModifierMappingDst", 0}}});
    };
    std::vector<std::shared_ptr<HidEventService>> keyboards;
    for (const auto& service : services->copyServices()) {
        const auto page = service->property(hid_key::primaryUsagePage);
        const auto vendor = service->property(hid_key::vendorID);
        if (page && vendor && page->number() && vendor->number() && *page->number() == 1 &&
            *vendor->number() == receiverVendor) {
            keyboards.push_back(service);
        }
    }
    ASSERT_FALSE(keyboards.empty());
    for (const auto& keyboard : keyboards) {
        EXPECT_EQ(keyboard->setProperty("UserKeyMapping", mapping(0x7'0000'003A)), hid_return::success);
    }
    ASSERT_TRUE(testing::eventually([&] { return keys_->isGrabbed.load(); },
                                    [this] { executor_.runUntilIdle(); }, 60s));

    system.reset();
    for (const auto& keyboard : keyboards) {
        EXPECT_NE(keyboard->setProperty("UserKeyMapping", mapping(0x7'0000'003B)), hid_return::success);
        EXPECT_EQ(keyboard->setProperty("UserKeyMapping", HidProperty(HidProperty::List{})),
                  hid_return::success);
    }
    services.reset();
    manager->close();
    executor_.runUntilIdle();
}

TEST_F(LinuxHidSystemTest, ChangeNoticesReportRemovalsThenArrivalsAndOpenWhatArrives) {
    auto system = makeSystem();
    auto manager = openedReceiver(*system);

    // The receiver moves to another port: the kernel names its interfaces anew.
    removeReceiver();
    fixture_.addReceiver("1-7", 20);
    monitorView_->announce();

    ASSERT_TRUE(eventually([&] { return arrivals_.size() == 3; }));
    EXPECT_THAT(removals_, ElementsAre("3554:FA09/1", "3554:FA09/C", "3554:FA09/FF02"));
    EXPECT_THAT(arrivals_, ElementsAre("3554:FA09/1", "3554:FA09/C", "3554:FA09/FF02"));
    EXPECT_TRUE(eventually([&] { return keys_->closes == 1; }));
}

TEST_F(LinuxHidSystemTest, ANodeNotYetGivenToTheUserArrivesWithTheChangeThatGivesIt) {
    auto system = makeSystem();
    auto manager = openedReceiver(*system);

    // Plugged in again: the kernel makes the keys' node a moment before udev gives it to the user.
    removeReceiver();
    openerView_->refuse(node("event20"), EACCES);
    openerView_->add(node("event21"));
    fixture_.addReceiver("1-7", 20);
    monitorView_->announce();
    ASSERT_TRUE(eventually([&] { return arrivals_.size() == 2; }));
    EXPECT_THAT(arrivals_, ElementsAre("3554:FA09/C", "3554:FA09/FF02"));

    const auto keys = openerView_->add(node("event20"));
    monitorView_->announce();
    ASSERT_TRUE(eventually([&] { return arrivals_.size() == 3; }));
    EXPECT_EQ(arrivals_.back(), "3554:FA09/1");
    EXPECT_EQ(keys->opens, 1);
}

TEST_F(LinuxHidSystemTest, AnUnpluggedNodeIsDroppedWithoutReadingItAgain) {
    auto system = makeSystem();
    auto manager = watchReceiver(*system);
    ASSERT_EQ(manager->open(), hid_return::success);

    keys_->unplug();
    ASSERT_TRUE(eventually([&] { return keys_->closes == 1; }));
    keys_->push(keyFrame(0x7003A, KEY_F1, 1, 10));
    consumer_->push(keyFrame(0xC00E9, KEY_VOLUMEUP, 1, 11));
    ASSERT_TRUE(eventually([&] { return seen_.size() == 1; }));
    EXPECT_EQ(seen_[0].usage, 0xE9U);
    EXPECT_EQ(keys_->readsAfterGone, 0);
}

TEST_F(LinuxHidSystemTest, OpenAnswersFollowTheNodes) {
    struct Case {
        const char* name;
        int keysError;
        int consumerError;
        HidReturn answer;
    };
    const std::vector<Case> cases = {
        {"every node refuses access", EACCES, EPERM, hid_return::notPermitted},
        {"one node refuses", EACCES, 0, hid_return::error},
        {"a node fails otherwise", EIO, EIO, hid_return::error},
    };
    for (const Case& c : cases) {
        opener_ = std::make_unique<testing::FakeNodeOpener>();
        opener_->refuse(node("event1"), c.keysError);
        if (c.consumerError != 0) {
            opener_->refuse(node("event2"), c.consumerError);
        } else {
            consumer_ = opener_->add(node("event2"));
        }
        monitor_ = std::make_unique<testing::FakeChangeMonitor>();
        auto system = makeSystem();
        auto manager = watchReceiver(*system);
        EXPECT_EQ(manager->open(), c.answer) << c.name;
    }
    // The node that did open still delivers.
    consumer_->push(keyFrame(0xC00E9, KEY_VOLUMEUP, 1, 11));
}

TEST_F(LinuxHidSystemTest, ListenAccessFollowsTheReceiversNodes) {
    const std::filesystem::path rule = fixture_.root() / "70-kestrune.rules";
    EXPECT_EQ(makeSystem()->checkListenAccess(), HidAccessAnswer::granted);

    opener_ = std::make_unique<testing::FakeNodeOpener>();
    opener_->add(node("event1"));
    opener_->refuse(node("event2"), EACCES);
    EXPECT_EQ(makeSystem()->checkListenAccess(), HidAccessAnswer::denied);

    removeReceiver();
    opener_ = std::make_unique<testing::FakeNodeOpener>();
    auto absent = makeSystem({rule});
    EXPECT_FALSE(absent->isReceiverPresent());
    EXPECT_EQ(absent->checkListenAccess(), HidAccessAnswer::unknown);
    std::ofstream(rule) << "installed";
    EXPECT_EQ(absent->checkListenAccess(), HidAccessAnswer::granted);
}

// pkexec stands in as a script whose dialog stays open until the test answers it, then installs the
// rule where the system looks for it.
TEST_F(LinuxHidSystemTest, AskingForAccessAnswersAtOnceAndTheGrantIsSeenOnceTheDialogCloses) {
    removeReceiver();
    const std::filesystem::path folder = fixture_.root();
    const std::filesystem::path rule = folder / "70-kestrune.rules";
    const std::filesystem::path asked = folder / "asked";
    const std::filesystem::path answered = folder / "answered";
    const std::filesystem::path pkexec = folder / "pkexec";
    std::ofstream(pkexec) << "#!/bin/sh\ncat >/dev/null\ntouch " << asked.string() << "\nwhile [ ! -e "
                          << answered.string() << " ]; do sleep 0.02; done\ntouch " << rule.string() << "\n";
    std::filesystem::permissions(pkexec, std::filesystem::perms::owner_all);
    const auto makeAsking = [&] {
        return std::make_unique<LinuxHidSystem>(LinuxHidSystem::Options{
            .layout = fixture_.layout(),
            .opener = std::make_unique<testing::FakeNodeOpener>(),
            .changeMonitor = std::make_unique<testing::FakeChangeMonitor>(),
            .receiverVendorID = receiverVendor,
            .receiverProductID = receiverProduct,
            .rule = {.pkexec = pkexec, .destination = rule, .installedPlaces = {rule}}});
    };
    auto system = makeAsking();

    // The dialog is open and the caller already has its answer.
    EXPECT_FALSE(system->requestListenAccess());
    ASSERT_TRUE(testing::eventually([&] { return std::filesystem::exists(asked); }));
    EXPECT_EQ(system->checkListenAccess(), HidAccessAnswer::unknown);
    EXPECT_FALSE(system->requestListenAccess()) << "one dialog at a time";

    std::ofstream(answered) << "yes";
    EXPECT_TRUE(testing::eventually([&] { return system->checkListenAccess() == HidAccessAnswer::granted; }));
    EXPECT_TRUE(system->requestListenAccess());

    // A dialog still open when the system goes is ended with it.
    system.reset();
    std::filesystem::remove(rule);
    std::filesystem::remove(asked);
    std::filesystem::remove(answered);
    system = makeAsking();
    EXPECT_FALSE(system->requestListenAccess());
    ASSERT_TRUE(testing::eventually([&] { return std::filesystem::exists(asked); }));
    system.reset();
    EXPECT_FALSE(std::filesystem::exists(rule));
}

TEST(InputLoopTest, AWaitThatFailsDropsEveryNodeAndTellsItsOwnerFirst) {
    std::atomic<bool> failing = false;
    std::atomic<int> batches = 0;
    std::atomic<int> closesWhenDropped = -1;
    auto feed = std::make_shared<testing::FakeNodeFeed>();
    InputLoop loop(nullptr, {}, [&](int epoll, epoll_event* events, int capacity) {
        if (failing) {
            errno = EBADF;
            return -1;
        }
        return ::epoll_wait(epoll, events, capacity, 10);
    });
    loop.add(
        testing::FakeNodeFeed::node(feed), [&](InputNode&, std::span<const InputEventRecord>) { ++batches; },
        {}, [&](InputNode&) { closesWhenDropped = feed->closes.load(); });
    feed->push(keyFrame(0x7003A, KEY_F1, 1, 10));
    ASSERT_TRUE(testing::eventually([&] { return batches == 1; }));

    failing = true;
    EXPECT_TRUE(testing::eventually([&] { return feed->closes == 1; }));
    EXPECT_EQ(closesWhenDropped, 0);
}

// Work asked for just before the loop ends still runs (giving keys back on the way out, say), and
// work for a node that is gone says so instead.
TEST(InputLoopTest, WorkAskedJustBeforeTheEndRunsAndANodeThatIsGoneSaysSo) {
    auto feed = std::make_shared<testing::FakeNodeFeed>();
    std::vector<std::string> ran;
    {
        InputLoop loop(nullptr, {});
        const InputLoop::NodeToken token = loop.add(testing::FakeNodeFeed::node(feed), {});
        loop.runOnNode(
            token, [&](InputNode&) { ran.emplace_back("work"); }, [&] { ran.emplace_back("gone"); });
        loop.remove(token);
        loop.runOnNode(
            token, [&](InputNode&) { ran.emplace_back("work"); }, [&] { ran.emplace_back("gone"); });
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"work", "gone"}));
    EXPECT_EQ(feed->closes, 1);
}

// A companion that changes as it is read (a grab that waited on a watch's descriptor, then on the
// virtual device's) is followed at once: the new descriptor wakes the loop with no batch of the
// node's or work on it coming first.
TEST(InputLoopTest, ACompanionChangedByItsOwnReadIsWatchedAtOnce) {
    const int first = ::eventfd(1, EFD_NONBLOCK | EFD_CLOEXEC);
    const int second = ::eventfd(1, EFD_NONBLOCK | EFD_CLOEXEC);
    std::atomic<int> current = first;
    std::promise<void> secondRead;
    {
        InputLoop loop(nullptr, {});
        const auto onReadable = [&](InputNode&) {
            std::uint64_t count = 0;
            const int readable = current.load();
            if (::read(readable, &count, sizeof count) <= 0) {
                return;
            }
            if (readable == first) {
                current = second;
            } else {
                secondRead.set_value();
            }
        };
        const InputLoop::NodeToken token =
            loop.add(testing::FakeNodeFeed::node(std::make_shared<testing::FakeNodeFeed>()), {},
                     {.descriptor = [&] { return current.load(); }, .onReadable = onReadable});
        // The companion is looked at first after a piece of work on the node.
        loop.runOnNode(token, [](InputNode&) {});
        EXPECT_EQ(secondRead.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    }
    ::close(first);
    ::close(second);
}

TEST(LinuxInputBackendTest, RealNodeOpenerReportsWhyANodeDoesNotOpen) {
    EvdevNodeOpener opener;
    const auto missing = opener.open("/dev/input/kestrune-no-such-node");
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error(), ENOENT);
    // A file that is no event node opens but is refused by libevdev.
    const auto notEvdev = opener.open("/dev/null");
    ASSERT_FALSE(notEvdev.has_value());
    EXPECT_NE(notEvdev.error(), 0);
}

TEST(LinuxInputBackendTest, RealUdevMonitorListensAndHasNothingToSayAtRest) {
    auto monitor = UdevDeviceChangeMonitor::create();
    ASSERT_TRUE(monitor.has_value()) << monitor.error();
    EXPECT_GE((*monitor)->pollDescriptor(), 0);
    EXPECT_FALSE((*monitor)->drain());
}

} // namespace
} // namespace kestrune
