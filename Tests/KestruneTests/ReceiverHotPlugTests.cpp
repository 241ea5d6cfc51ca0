// The receiver plugged in and out while the application runs on the machine's own HID system: a
// sysfs fixture tree, event nodes in memory and a scripted device-change source, with the real input
// thread between them and the coordinator.

#include "InMemoryDesktop.hpp"
#include "Platform/Hid/Linux/LinuxHidSystem.hpp"
#include "Support/Eventually.hpp"
#include "Support/FakeInputNodes.hpp"
#include "Support/RecordingUinput.hpp"
#include "Support/SysfsFixture.hpp"
#include "VeskDevice/HIDMonitor.hpp"
#include "VeskDevice/Suppression/HIDServiceAccess.hpp"
#include "VeskEngine/RemapEngine.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskUI/Store/AppStore.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <linux/input.h>

namespace kestrune {
namespace {

// One key change as the kernel reports it: the scan code carrying the HID usage, the key itself,
// then the SYN_REPORT that closes the packet. The value is 1 for down and 0 for up, so
// pressOf(0x7003E, KEY_F5, 0) is a release.
std::vector<InputEventRecord> pressOf(std::uint32_t usage, std::uint16_t code, std::int32_t value) {
    return {{EV_MSC, MSC_SCAN, static_cast<std::int32_t>(usage), {}},
            {EV_KEY, code, value, {}},
            {EV_SYN, SYN_REPORT, 0, {}}};
}

class ReceiverHotPlugTest : public ::testing::Test, protected testing::InMemoryDesktop {
protected:
    ReceiverHotPlugTest()
        : InMemoryDesktop("kestrune-hotplug") {
        SequenceUuidGenerator ids;
        Configuration configuration = receiverConfiguration(ids);
        // Binds F5 in the global profile, so that a press has an action whose output the first
        // test can see in the sink.
        configuration = settingAction(
            configuration, Action::shortcut(KeyCombo{.keyCode = 0x0F, .modifiers = {}, .label = "R"}),
            KeyControl::f5, configuration.globalProfile().id);
        EXPECT_TRUE(configurationStore().save(configuration).has_value());

        // The rule that opens the receiver's nodes is installed: access is granted before it comes.
        const std::filesystem::path rule = sysfs_.root() / "70-kestrune.rules";
        std::ofstream(rule) << "installed";
        auto opener = std::make_unique<testing::FakeNodeOpener>();
        // The raw pointers to the opener and the monitor are taken before ownership moves into the
        // options; they stay usable only while machine_ keeps those objects.
        opener_ = opener.get();
        auto monitor = std::make_unique<testing::FakeChangeMonitor>();
        changes_ = monitor.get();
        LinuxHidSystem::Options options{.layout = sysfs_.layout(),
                                        .opener = std::move(opener),
                                        .changeMonitor = std::move(monitor),
                                        .receiverVendorID = 0x3554,
                                        .receiverProductID = 0xFA09,
                                        .rule = {},
                                        .uinput = std::make_unique<testing::RecordingUinput>()};
        // Points the check for the rule at the fixture's file, so the result does not depend on
        // what the machine has installed.
        options.rule.installedPlaces = {rule};
        machine_ = std::make_unique<LinuxHidSystem>(std::move(options));
        // Each of these is built from the one before: the mapping services from the machine, the
        // access from the mapping services.
        keyMapping_ = machine_->keyMappingServices(loop_);
        machineAccess_ = std::make_unique<SystemHIDServiceAccess>(*keyMapping_);
    }

    // The receiver's interfaces appear under a new kernel name each time, and udev says so.
    void plugIn() {
        ++plugs_;
        // Ten numbers per plug keep the names apart: the first plug uses event10 and event11 on
        // "1-1", the second event20 and event21 on "1-2".
        const int first = plugs_ * 10;
        // The nodes are ready in the opener before sysfs lists them, and the change is announced
        // last, so whoever looks after the announcement finds a complete receiver.
        keys_ = opener_->add(sysfs_.layout().devRoot / "input" / ("event" + std::to_string(first)));
        consumer_ = opener_->add(sysfs_.layout().devRoot / "input" / ("event" + std::to_string(first + 1)));
        sysfs_.addReceiver("1-" + std::to_string(plugs_), first);
        changes_->announce();
    }

    // Takes away what the latest plugIn made, working out the same interfaces from plugs_, so it
    // has to follow a plugIn. The nodes fail first, then sysfs loses the interfaces, and the
    // announcement comes last.
    void unplug() {
        keys_->unplug();
        consumer_->unplug();
        for (const auto& interface : testing::receiverInterfaces(plugs_ * 10)) {
            sysfs_.removeInterface(interface.id);
        }
        changes_->announce();
    }

    // Runs the loop between checks, because the input thread works on its own time and what it
    // hands over is only handled when loop_ runs.
    template <class Condition> bool eventually(Condition condition) {
        return testing::eventually(condition, [this] { loop_.runUntilIdle(); });
    }

    // An active status alone is not enough: both event nodes must be grabbed as well. Reads keys_
    // and consumer_, so they must be set first.
    bool isTakenOver(AppCoordinator& coordinator) const {
        return coordinator.store().status.value().summary() == AppStatus::Summary::active &&
               keys_->isGrabbed && consumer_->isGrabbed;
    }

    testing::SysfsFixture sysfs_;
    // Borrowed from machine_, which owns the opener and the monitor.
    testing::FakeNodeOpener* opener_ = nullptr;
    testing::FakeChangeMonitor* changes_ = nullptr;
    // Declared before the services made from it, so that they are destroyed first.
    std::unique_ptr<LinuxHidSystem> machine_;
    std::unique_ptr<HidEventServices> keyMapping_;
    std::unique_ptr<SystemHIDServiceAccess> machineAccess_;
    int plugs_ = 0;
    // The current plug's two feeds; the next plugIn replaces them.
    std::shared_ptr<testing::FakeNodeFeed> keys_;
    std::shared_ptr<testing::FakeNodeFeed> consumer_;
};

TEST_F(ReceiverHotPlugTest, TheReceiverPluggedInAnyTimeIsTakenOverAndGivenBackWhenItLeaves) {
    auto coordinator = makeCoordinatorOn(*machine_, *machineAccess_);
    coordinator->start();
    loop_.runUntilIdle();
    EXPECT_EQ(coordinator->store().status.value().summary(), AppStatus::Summary::deviceMissing);

    // The second round brings the receiver back under new names, which shows that leaving did not
    // stop the watch for it.
    for (int round = 0; round < 2; ++round) {
        plugIn();
        // Asserted, since the key presses below mean nothing until the nodes are grabbed.
        ASSERT_TRUE(eventually([&] { return isTakenOver(*coordinator); })) << "round " << round;
        EXPECT_TRUE(coordinator->engine().isEnabled());
        // A bound key performs its action.
        const std::size_t posted = sink_.lines().size();
        // The sink keeps the lines of earlier rounds, so the check is that their number grows past
        // what it was before the press.
        keys_->push(pressOf(0x7003E, KEY_F5, 1));
        keys_->push(pressOf(0x7003E, KEY_F5, 0));
        EXPECT_TRUE(eventually([&] { return sink_.lines().size() > posted; })) << "round " << round;

        const auto held = keys_;
        unplug();
        // Leaving is noticed in steps across threads, so the test waits for the status before it
        // looks at the engine, the held device and the grab.
        ASSERT_TRUE(eventually([&] {
            return coordinator->store().status.value().summary() == AppStatus::Summary::deviceMissing;
        })) << "round "
            << round;
        EXPECT_FALSE(coordinator->engine().isEnabled());
        EXPECT_FALSE(coordinator->suppression().heldDevice().has_value());
        EXPECT_FALSE(held->isGrabbed);
    }
}

TEST_F(ReceiverHotPlugTest, InterfacesWhoseNodesComeLaterAreTakenOverToo) {
    auto coordinator = makeCoordinatorOn(*machine_, *machineAccess_);
    coordinator->start();
    loop_.runUntilIdle();

    // The kernel names the interfaces first and makes their event nodes a moment later.
    plugs_ = 1;
    // The opener knows the nodes from the start, but nothing in sysfs names them yet, so there is
    // no way to find them.
    keys_ = opener_->add(sysfs_.layout().devRoot / "input" / "event10");
    consumer_ = opener_->add(sysfs_.layout().devRoot / "input" / "event11");
    std::vector<testing::FixtureInterface> interfaces = testing::receiverInterfaces(10);
    // The same interfaces under the same ids, only without their event nodes.
    std::vector<testing::FixtureInterface> bare = interfaces;
    for (auto& interface : bare) {
        interface.eventNodes.clear();
    }
    sysfs_.addUsbDevice("1-1", 0x3554, 0xFA09, "Vesk R38 Receiver", "Vesk", {bare[0]});
    changes_->announce();
    // Waiting here makes sure the receiver was seen without its nodes; otherwise both
    // announcements could be answered by a single look at the finished tree.
    ASSERT_TRUE(eventually([&] { return coordinator->store().status.value().isDeviceConnected; }));

    // The bare interface makes way for the full one with the same id, as the whole device is added
    // again with its nodes.
    sysfs_.removeInterface(bare[0].id);
    sysfs_.addUsbDevice("1-1", 0x3554, 0xFA09, "Vesk R38 Receiver", "Vesk", interfaces);
    changes_->announce();
    EXPECT_TRUE(eventually([&] { return isTakenOver(*coordinator); }));
}

} // namespace
} // namespace kestrune
