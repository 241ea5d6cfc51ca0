/*
 * Drives a HID monitor against a simulated system and checks what it reports, and what it leaves
 * behind, from start to stop. Deliveries wait on a manual executor until a test runs it, which
 * lets a test stop or destroy the monitor while a value is still on its way. The fixture's
 * callbacks collect key events, device activity and connection changes in vectors that the tests
 * compare. Later tests cover the ways a start can be refused, the matching criteria behind each
 * scope and the mapping of permission answers.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Hid/SimulatedHidSystem.hpp"
#include "VeskDevice/HIDMatching.hpp"
#include "VeskDevice/HIDMonitor.hpp"
#include "VeskDevice/InputMonitoringPermission.hpp"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::int64_t boardVendor = 0x3554;
constexpr std::int64_t boardProduct = 0xFA09;

// The numbers are placed under the same key constants the fixture's other properties use, so a
// device built here can be matched by its usage.
HidProperty monitorUsagePair(std::uint32_t page, std::uint32_t usage) {
    return HidProperty::Dictionary{{std::string(hid_key::deviceUsagePage), page},
                                   {std::string(hid_key::deviceUsage), usage}};
}

// Describes one interface with a single usage pair. That pair decides whether the all-keyboards
// scope matches it, while the device scope looks at the vendor and product numbers.
HidProperties interfaceOf(std::int64_t vendor, std::int64_t product, std::string name, std::uint32_t page,
                          std::uint32_t usage) {
    HidProperties properties;
    properties.emplace(hid_key::vendorID, vendor);
    properties.emplace(hid_key::productID, product);
    properties.emplace(hid_key::product, std::move(name));
    properties.emplace(hid_key::deviceUsagePairs, HidProperty::List{monitorUsagePair(page, usage)});
    return properties;
}

// A keyboard with a keys interface and a consumer-keys interface, and a mouse beside it.
class HIDMonitorTest : public ::testing::Test {
protected:
    // The wall clock starts 1,000 seconds after the epoch, so a time read from it differs from a
    // zero time point.
    HIDMonitorTest()
        : executor_({}, std::chrono::system_clock::time_point(1'000s)) {}

    // Only builds the device. It stays unknown to the system until a test connects it, which lets
    // tests choose between a device present at start and one that arrives later.
    std::shared_ptr<SimulatedHidDevice> makeKeys() {
        return std::make_shared<SimulatedHidDevice>(
            interfaceOf(boardVendor, boardProduct, "Vesk R38 Receiver", 0x01, 0x06));
    }
    std::shared_ptr<SimulatedHidDevice> makeConsumer() {
        return std::make_shared<SimulatedHidDevice>(
            interfaceOf(boardVendor, boardProduct, "Vesk R38 Receiver", 0x0C, 0x01));
    }

    // The callbacks are set before the monitor is handed out because start() can already call the
    // connection callback. They capture the fixture, so the monitor must not outlive it; the tests
    // hold it in a local variable.
    std::unique_ptr<HIDMonitor> makeMonitor(HIDMonitor::Scope scope = boardScope(),
                                            HIDMonitor::Reporting reporting = HIDMonitor::Reporting::keys) {
        auto monitor =
            std::make_unique<HIDMonitor>(std::move(scope), reporting, system_, executor_, executor_.clock());
        monitor->setOnEvent([this](const HIDInputEvent& event) { events_.push_back(event); });
        monitor->setOnDeviceActivity([this](const HIDDeviceActivity& who) { activities_.push_back(who); });
        monitor->setOnConnectionChange([this](bool connected) { changes_.push_back(connected); });
        return monitor;
    }

    // The name deliberately differs from that of the simulated interfaces, so the tests using this
    // scope also show that the name plays no part in matching.
    static HIDMonitor::Scope boardScope() {
        return HIDMonitor::Scope::device({boardVendor, boardProduct, "any name"});
    }

    // Sending only queues the value; the monitor's callbacks run when the executor does. Tests
    // that need a value still pending call the system directly instead.
    void send(const std::shared_ptr<SimulatedHidDevice>& device, std::uint32_t page, std::uint32_t usage,
              std::int64_t value) {
        system_.sendValue(device, page, usage, value);
        executor_.runUntilIdle();
    }

    ManualExecutor executor_;
    SimulatedHidSystem system_;
    // These two initializers call member functions while the fixture is still being built. That
    // works because the functions use only constants and none of the other members.
    std::shared_ptr<SimulatedHidDevice> keys_ = makeKeys();
    std::shared_ptr<SimulatedHidDevice> consumer_ = makeConsumer();
    std::vector<HIDInputEvent> events_;
    std::vector<HIDDeviceActivity> activities_;
    std::vector<bool> changes_;
};

TEST_F(HIDMonitorTest, KeyboardPresentAtStartConnectsInsideStartOnce) {
    system_.connect(keys_);
    system_.connect(consumer_);
    auto monitor = makeMonitor();

    // The connection is reported before the executor has run at all, so it comes from within
    // start(). Two interfaces are present, yet only one change is recorded.
    ASSERT_TRUE(monitor->start().has_value());
    EXPECT_TRUE(monitor->isRunning());
    EXPECT_TRUE(monitor->isDeviceConnected());
    EXPECT_THAT(changes_, ElementsAre(true));
    // Connecting alone sets the time of the last input; no key has been sent yet.
    EXPECT_EQ(monitor->lastInputAt(), executor_.clock().wallNow());

    // The service reports the present devices again once it watches, and a second start is a no-op.
    executor_.runUntilIdle();
    ASSERT_TRUE(monitor->start().has_value());
    EXPECT_THAT(changes_, ElementsAre(true));
    EXPECT_EQ(system_.liveManagers().size(), 1U);
}

TEST_F(HIDMonitorTest, ConnectsWithFirstInterfaceAndDisconnectsWithLast) {
    auto monitor = makeMonitor();
    int interfaceChanges = 0;
    monitor->setOnInterfaceChange([&] { ++interfaceChanges; });
    ASSERT_TRUE(monitor->start().has_value());
    executor_.runUntilIdle();
    // With no device present the start still succeeds, and the monitor waits without reporting a
    // disconnected state.
    EXPECT_THAT(changes_, IsEmpty());
    EXPECT_FALSE(monitor->isDeviceConnected());
    EXPECT_EQ(monitor->lastInputAt(), std::nullopt);

    // The first arrival is a connection change and the second an interface change; one arrival
    // does not raise both.
    system_.connect(keys_);
    system_.connect(consumer_);
    executor_.runUntilIdle();
    EXPECT_THAT(changes_, ElementsAre(true));
    // The second interface came while connected: its keys are the caller's to take over too.
    EXPECT_EQ(interfaceChanges, 1);

    // One interface remains, so the device still counts as connected and the departure is only an
    // interface change, the second one counted.
    system_.disconnect(keys_);
    executor_.runUntilIdle();
    EXPECT_THAT(changes_, ElementsAre(true));
    EXPECT_TRUE(monitor->isDeviceConnected());
    EXPECT_EQ(interfaceChanges, 2);

    // Now nothing remains, so the connection callback reports false and the interface count stays
    // at 2.
    system_.disconnect(consumer_);
    executor_.runUntilIdle();
    EXPECT_THAT(changes_, ElementsAre(true, false));
    EXPECT_FALSE(monitor->isDeviceConnected());
    EXPECT_EQ(interfaceChanges, 2);
}

TEST_F(HIDMonitorTest, KeepsOnlyKeyboardAndConsumerKeyUsages) {
    struct Case {
        std::uint32_t page;
        std::uint32_t usage;
        bool delivered;
    };
    // On page 0x07 the usages from 0x04 to 0xFFFF pass, and 0x00 and 0x03 below them do not. On
    // page 0x0C zero is refused and 0xE9 passes. 0x10000 is one beyond 16 bits and is refused on
    // both pages. Other pages give nothing, even from a matched keyboard.
    const std::vector<Case> cases = {
        {0x07, 0x00, false},    {0x07, 0x03, false},    {0x07, 0x04, true},    {0x07, 0xE0, true},
        {0x07, 0xFFFF, true},   {0x07, 0x10000, false}, {0x0C, 0x00, false},   {0x0C, 0xE9, true},
        {0x0C, 0x10000, false}, {0x01, 0x30, false},    {0xFF02, 0x01, false},
    };
    system_.connect(keys_);
    auto monitor = makeMonitor();
    ASSERT_TRUE(monitor->start().has_value());

    for (const Case& c : cases) {
        // Cleared for each row, so the count below belongs to this usage alone.
        events_.clear();
        send(keys_, c.page, c.usage, 1);
        EXPECT_EQ(events_.size(), c.delivered ? 1U : 0U) << std::hex << c.page << ":" << c.usage;
    }
}

TEST_F(HIDMonitorTest, EventCarriesDeviceValueAndContinuousTime) {
    system_.connect(consumer_);
    auto monitor = makeMonitor();
    ASSERT_TRUE(monitor->start().has_value());

    // The stamps differ from each other, so the events must carry the time of their own value and
    // not the time of delivery. The value 0 is delivered like the 1 before it.
    system_.sendValue(consumer_, 0x0C, 0xE9, 1, ContinuousClock::time_point(1s));
    system_.sendValue(consumer_, 0x0C, 0xE9, 0, ContinuousClock::time_point(2s));
    executor_.runUntilIdle();

    EXPECT_THAT(events_, ElementsAre(HIDInputEvent{boardVendor, boardProduct, "Vesk R38 Receiver",
                                                   HIDUsage::consumer(0xE9), 1, 1s},
                                     HIDInputEvent{boardVendor, boardProduct, "Vesk R38 Receiver",
                                                   HIDUsage::consumer(0xE9), 0, 2s}));
}

TEST_F(HIDMonitorTest, UnstampedValueTakesTheCurrentContinuousTime) {
    // Moves the clock on first, so that the current time cannot be confused with the zero stamp
    // sent below.
    executor_.advance(3500ms);
    system_.connect(keys_);
    auto monitor = makeMonitor();
    ASSERT_TRUE(monitor->start().has_value());

    // A zero time point means the value has no stamp of its own. Passing it through unchanged
    // would give an event dated 0 instead of at least 3.5 seconds.
    system_.sendValue(keys_, 0x07, 0x3A, 1, ContinuousClock::time_point{});
    executor_.runUntilIdle();

    ASSERT_EQ(events_.size(), 1U);
    EXPECT_EQ(events_[0].timestamp, executor_.clock().now().time_since_epoch());
    EXPECT_GE(events_[0].timestamp, 3500ms);
}

TEST_F(HIDMonitorTest, ReportsOnlyItsOwnKindOfCallback) {
    system_.connect(keys_);
    // In this mode the key press leads only to a report of which device was used. The event list
    // stays empty, so the key itself is not passed on.
    auto identityOnly =
        makeMonitor(HIDMonitor::Scope::allKeyboards(), HIDMonitor::Reporting::deviceIdentityOnly);
    ASSERT_TRUE(identityOnly->start().has_value());
    send(keys_, 0x07, 0x3A, 1);
    EXPECT_THAT(events_, IsEmpty());
    EXPECT_THAT(activities_, ElementsAre(HIDDeviceActivity{boardVendor, boardProduct, "Vesk R38 Receiver"}));
    // Both monitors fill the same vectors. If this one kept running, its activity reports would
    // reach the list that must stay empty for the second one.
    identityOnly->stop();

    activities_.clear();
    auto keys = makeMonitor(HIDMonitor::Scope::allKeyboards(), HIDMonitor::Reporting::keys);
    ASSERT_TRUE(keys->start().has_value());
    send(keys_, 0x07, 0x3A, 1);
    EXPECT_EQ(events_.size(), 1U);
    EXPECT_THAT(activities_, IsEmpty());
}

TEST_F(HIDMonitorTest, DeviceScopeMatchesVendorAndProductOnly) {
    // Vendor, name and usage are the same as the board's, so the product number alone keeps this
    // device out.
    const auto otherProduct =
        system_.connect(interfaceOf(boardVendor, boardProduct + 1, "Vesk R38 Receiver", 0x01, 0x06));
    system_.connect(keys_);
    auto monitor = makeMonitor();
    ASSERT_TRUE(monitor->start().has_value());

    send(otherProduct, 0x07, 0x3A, 1);
    send(keys_, 0x07, 0x3B, 1);
    // The two devices send different keys, so the usage shows which one got through.
    ASSERT_EQ(events_.size(), 1U);
    EXPECT_EQ(events_[0].usage, HIDUsage::keyboard(0x3B));
}

TEST_F(HIDMonitorTest, AllKeyboardsMatchesKeyboardsAndConsumerControlsButNotAMouse) {
    const auto mouse = system_.connect(interfaceOf(0x46D, 0xC077, "Mouse", 0x01, 0x02));
    const auto remote = system_.connect(interfaceOf(0x5AC, 0x1, "Remote", 0x0C, 0x01));
    system_.connect(keys_);
    auto monitor = makeMonitor(HIDMonitor::Scope::allKeyboards(), HIDMonitor::Reporting::deviceIdentityOnly);
    ASSERT_TRUE(monitor->start().has_value());

    // The mouse sends a keyboard usage that would pass the usage filter. Its absence from the
    // result therefore comes from device matching, not from the value.
    send(mouse, 0x07, 0x04, 1);
    send(remote, 0x0C, 0xCD, 1);
    send(keys_, 0x07, 0x04, 1);
    EXPECT_THAT(activities_, ElementsAre(HIDDeviceActivity{0x5AC, 0x1, "Remote"},
                                         HIDDeviceActivity{boardVendor, boardProduct, "Vesk R38 Receiver"}));
}

TEST_F(HIDMonitorTest, DeviceWithMissingOrMistypedPropertiesReportsZerosAndEmptyName) {
    // The name is a number, the vendor is text and the product number is absent. The usage pair is
    // sound, which is what lets the all-keyboards scope match the device at all.
    HidProperties properties;
    properties.emplace(hid_key::product, 42);
    properties.emplace(hid_key::vendorID, "not a number");
    properties.emplace(hid_key::deviceUsagePairs, HidProperty::List{monitorUsagePair(0x01, 0x06)});
    const auto anonymous = system_.connect(std::move(properties));
    auto monitor = makeMonitor(HIDMonitor::Scope::allKeyboards());
    ASSERT_TRUE(monitor->start().has_value());

    send(anonymous, 0x07, 0x04, 1);
    ASSERT_EQ(events_.size(), 1U);
    EXPECT_EQ(events_[0].vendorID, 0);
    EXPECT_EQ(events_[0].productID, 0);
    EXPECT_EQ(events_[0].productName, "");
}

TEST_F(HIDMonitorTest, StopDisconnectsSilentlyKeepsLastInputAndCanStartAgain) {
    system_.connect(keys_);
    auto monitor = makeMonitor();
    ASSERT_TRUE(monitor->start().has_value());
    // Moves time on from the connection, so the last input time checked below must come from the
    // key and not from connecting.
    executor_.advance(5s);
    send(keys_, 0x07, 0x3A, 1);
    const auto lastInput = monitor->lastInputAt();
    ASSERT_EQ(lastInput, executor_.clock().wallNow());

    system_.sendValue(keys_, 0x07, 0x3A, 0); // still on its way when the monitor stops
    monitor->stop();
    executor_.advance(5s);
    EXPECT_FALSE(monitor->isRunning());
    EXPECT_FALSE(monitor->isDeviceConnected());
    // Stopping reports no disconnection: the single entry is the connection made at start. The
    // value sent just before the stop is dropped, so the event count stays at 1 and the last input
    // time does not move.
    EXPECT_THAT(changes_, ElementsAre(true));
    EXPECT_EQ(events_.size(), 1U);
    EXPECT_EQ(monitor->lastInputAt(), lastInput);
    EXPECT_THAT(system_.liveManagers(), IsEmpty());
    // The released manager's record must equal a default one, so whatever the monitor had set on
    // it has to be undone before the release.
    EXPECT_EQ(system_.lastReleasedManager(), SimulatedHidSystem::ManagerRecord{});

    ASSERT_TRUE(monitor->start().has_value());
    // The second start reports the connection again, with no false in between. A caller that
    // tracks the state through the callback has to handle the stop itself.
    EXPECT_THAT(changes_, ElementsAre(true, true));
    send(keys_, 0x07, 0x3A, 0);
    EXPECT_EQ(events_.size(), 2U);
}

TEST_F(HIDMonitorTest, StoppingFromTheConnectionCallbackEndsTheStartCleanly) {
    system_.connect(keys_);
    system_.connect(consumer_);
    auto monitor = makeMonitor();
    // Replaces the fixture's callback and stops the monitor while start() is still on the call
    // stack. start() must notice this when the callback returns and not go on as if running; it
    // still answers success, because being stopped is not an error.
    monitor->setOnConnectionChange([&](bool) { monitor->stop(); });

    ASSERT_TRUE(monitor->start().has_value());
    executor_.runUntilIdle();
    EXPECT_FALSE(monitor->isRunning());
    EXPECT_FALSE(monitor->isDeviceConnected());
    EXPECT_FALSE(keys_->isOpen());
}

TEST_F(HIDMonitorTest, DestroyingTheMonitorDropsDeliveriesOnTheirWay) {
    system_.connect(keys_);
    auto monitor = makeMonitor();
    ASSERT_TRUE(monitor->start().has_value());
    // Both a value and a departure are pending when the monitor is destroyed. Neither may reach a
    // callback afterwards, and destruction reports no disconnection of its own.
    system_.sendValue(keys_, 0x07, 0x3A, 1);
    system_.disconnect(keys_);
    monitor.reset();

    executor_.runUntilIdle();
    EXPECT_THAT(events_, IsEmpty());
    EXPECT_THAT(changes_, ElementsAre(true));
}

// Refusals: what start() answers, and that nothing it created is left behind.
TEST_F(HIDMonitorTest, ListenAccessNotGrantedRefusesBeforeCreatingAnything) {
    // The last answer lies outside the named values. Anything but a grant is refused, so an
    // unexpected answer does not let the monitor start.
    for (const HidAccessAnswer answer :
         {HidAccessAnswer::denied, HidAccessAnswer::unknown, static_cast<HidAccessAnswer>(7)}) {
        system_.setListenAccess(answer);
        auto monitor = makeMonitor();
        const auto started = monitor->start();
        ASSERT_FALSE(started.has_value());
        EXPECT_EQ(started.error(), HIDMonitorError::accessDenied());
        EXPECT_FALSE(monitor->isRunning());
    }
    // No manager was ever released, which shows that none was created and torn down again. The
    // refusals below that happen after creation leave a record here.
    EXPECT_EQ(system_.lastReleasedManager(), std::nullopt);
}

TEST_F(HIDMonitorTest, OpenNotPermittedIsAccessDeniedAfterTearingDown) {
    system_.connect(keys_);
    // Listen access is not refused in this test; the refusal comes only when the manager is
    // opened. It still ends in the same error as a missing grant.
    system_.setManagerOpenAnswer(hid_return::notPermitted);
    auto monitor = makeMonitor();

    const auto started = monitor->start();
    ASSERT_FALSE(started.has_value());
    EXPECT_EQ(started.error(), HIDMonitorError::accessDenied());
    EXPECT_EQ(started.error().message(),
              "The receiver's input nodes may not be read (the udev rule gives the user that access), so its "
              "keys cannot be read.");
    EXPECT_FALSE(monitor->isRunning());
    EXPECT_THAT(system_.liveManagers(), IsEmpty());
    EXPECT_EQ(system_.lastReleasedManager(), SimulatedHidSystem::ManagerRecord{});
    // Runs whatever is still queued, to show that a failed start leaves no late connection report
    // behind.
    executor_.runUntilIdle();
    EXPECT_THAT(changes_, IsEmpty());
}

TEST_F(HIDMonitorTest, OpenFailureWithNoDeviceOpeningAloneIsOpenFailedWithTheManagersCode) {
    system_.connect(keys_);
    system_.connect(consumer_);
    // The keyboard interface and the manager fail with the same code and the consumer interface
    // with another. The error must carry the manager's code, and the second comparison rules out
    // the differing one.
    keys_->setOpenAnswer(hid_return::exclusiveAccess);
    consumer_->setOpenAnswer(hid_return::error);
    system_.setManagerOpenAnswer(hid_return::exclusiveAccess);
    auto monitor = makeMonitor();

    const auto started = monitor->start();
    ASSERT_FALSE(started.has_value());
    EXPECT_EQ(started.error(), HIDMonitorError::openFailed(hid_return::exclusiveAccess));
    EXPECT_NE(started.error(), HIDMonitorError::openFailed(hid_return::error));
    EXPECT_EQ(
        started.error().message(),
        "The HID manager could not be opened and no matched device opened by itself (IOReturn 0xE00002C5).");
    EXPECT_THAT(system_.liveManagers(), IsEmpty());
    EXPECT_EQ(system_.lastReleasedManager(), SimulatedHidSystem::ManagerRecord{});
    executor_.runUntilIdle();
    EXPECT_THAT(changes_, IsEmpty());
}

TEST_F(HIDMonitorTest, OpenFailureWithNoMatchedDeviceIsOpenFailed) {
    // When the manager fails to open, the monitor tries the matched devices one by one. Here there
    // are none, so the start fails instead of waiting for a device to arrive.
    system_.setManagerOpenAnswer(hid_return::error);
    auto monitor = makeMonitor();
    const auto started = monitor->start();
    ASSERT_FALSE(started.has_value());
    EXPECT_EQ(started.error().kind(), HIDMonitorError::Kind::openFailed);
    EXPECT_EQ(started.error().code(), hid_return::error);
}

TEST_F(HIDMonitorTest, OpenFailureStillRunsWhenOneDeviceOpensAlone) {
    system_.connect(keys_);
    system_.connect(consumer_);
    // Only this interface refuses to open by itself. The other one opens, and that is enough for
    // the start to succeed and for keys to arrive although the manager stayed closed.
    consumer_->setOpenAnswer(hid_return::exclusiveAccess);
    system_.setManagerOpenAnswer(hid_return::exclusiveAccess);
    auto monitor = makeMonitor();

    ASSERT_TRUE(monitor->start().has_value());
    EXPECT_TRUE(monitor->isDeviceConnected());
    EXPECT_TRUE(keys_->isOpen());
    send(keys_, 0x07, 0x3A, 1);
    EXPECT_EQ(events_.size(), 1U);

    // A device that was opened at start is closed when it leaves.
    system_.disconnect(keys_);
    executor_.runUntilIdle();
    EXPECT_FALSE(keys_->isOpen());
}

TEST(HIDMatchingTest, CriteriaOfEachScope) {
    // Both keys in one set of criteria have to fit, while a device needs to fit only one of the
    // sets. The device scope gives a single set without the name; the keyboard scope gives one set
    // for keyboards and one for consumer controls. The property names are written out here, so a
    // changed key constant would fail the test.
    const std::vector<HidMatchingCriteria> device = {{{"VendorID", 13652}, {"ProductID", 64009}}};
    EXPECT_EQ(HIDMatching::criteria(HIDMonitor::Scope::device({13652, 64009, "R38"})), device);
    const std::vector<HidMatchingCriteria> keyboards = {{{"DeviceUsagePage", 1}, {"DeviceUsage", 6}},
                                                        {{"DeviceUsagePage", 12}, {"DeviceUsage", 1}}};
    EXPECT_EQ(HIDMatching::criteria(HIDMonitor::Scope::allKeyboards()), keyboards);
}

TEST(HIDMonitorScopeTest, DeviceScopesCompareAllThreeFields) {
    EXPECT_EQ(HIDMonitor::Scope::allKeyboards(), HIDMonitor::Scope::allKeyboards());
    EXPECT_EQ(HIDMonitor::Scope::device({1, 2, "A"}), HIDMonitor::Scope::device({1, 2, "A"}));
    // Scopes that differ only in name are unequal although they match the same devices.
    EXPECT_NE(HIDMonitor::Scope::device({1, 2, "A"}), HIDMonitor::Scope::device({1, 2, "B"}));
    EXPECT_NE(HIDMonitor::Scope::device({1, 2, "A"}), HIDMonitor::Scope::allKeyboards());
}

TEST(InputMonitoringPermissionTest, MapsTheServicesAnswers) {
    // The last row is a value outside the enumeration. It maps to unknown, not to denied.
    const std::vector<std::pair<HidAccessAnswer, PermissionStatus>> cases = {
        {HidAccessAnswer::granted, PermissionStatus::granted},
        {HidAccessAnswer::denied, PermissionStatus::denied},
        {HidAccessAnswer::unknown, PermissionStatus::unknown},
        {static_cast<HidAccessAnswer>(-1), PermissionStatus::unknown},
    };
    SimulatedHidSystem system;
    for (const auto& [answer, status] : cases) {
        system.setListenAccess(answer);
        EXPECT_EQ(InputMonitoringPermission::status(system), status) << static_cast<int>(answer);
    }

    // The loop left the access at its last, unknown answer. The granted status at the end can
    // therefore only come from the accepted request.
    system.setAccessRequestAnswer(false);
    EXPECT_FALSE(InputMonitoringPermission::request(system));
    system.setAccessRequestAnswer(true);
    EXPECT_TRUE(InputMonitoringPermission::request(system));
    EXPECT_EQ(InputMonitoringPermission::status(system), PermissionStatus::granted);
}

} // namespace
} // namespace kestrune
