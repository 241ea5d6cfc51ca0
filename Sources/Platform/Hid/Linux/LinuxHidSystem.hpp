#pragma once

// The HID service of a Linux machine. Interfaces are read from sysfs (`scanHidInterfaces`), their
// event nodes are read on one input thread (`InputLoop`) and decoded into key values
// (`EvdevFrameDecoder`), and udev's change notices make every scheduled manager read the tree again
// and report what came and went. Values, arrivals and removals reach each manager's callbacks on its
// executor, in order.
//
// Listening means the receiver's event nodes open for reading: granted when they do, denied when
// they exist and refuse (`EACCES`), and, while no receiver is plugged in, granted once the udev rule
// that opens them is installed, else undetermined. Asking for access installs that rule.
//
// The system must outlive its managers and devices; it is used from the thread of the executor its
// managers are scheduled on, while the input thread only reads nodes.

#include "Platform/Hid/HidEventServices.hpp"
#include "Platform/Hid/HidSystem.hpp"
#include "Platform/Hid/Linux/DeviceChangeMonitor.hpp"
#include "Platform/Hid/Linux/DirectKeyTable.hpp"
#include "Platform/Hid/Linux/InputNode.hpp"
#include "Platform/Hid/Linux/SysfsHidTree.hpp"
#include "Platform/Hid/Linux/UdevRuleInstaller.hpp"
#include "Platform/Input/EventNodeOpenWatch.hpp"
#include "Platform/Input/UinputDevice.hpp"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace kestrune {

class LinuxHidSystem final : public HidSystem {
public:
    static constexpr EventNodeOpenWatch::Bounds defaultStandInWaits{
        .handling = std::chrono::seconds(10), .opening = std::chrono::milliseconds(1500)};

    struct Options {
        SysfsLayout layout;
        std::unique_ptr<InputNodeOpener> opener;
        // Null: arrivals and removals are not watched.
        std::unique_ptr<DeviceChangeMonitor> changeMonitor;
        // The receiver whose event nodes decide the listen access.
        std::int64_t receiverVendorID = 0;
        std::int64_t receiverProductID = 0;
        UdevRuleInstaller::Options rule;
        // The uinput calls of the stand-in devices that forward what is not taken; the real ones
        // when not given.
        std::shared_ptr<UinputPort> uinput = nullptr;
        // Begins watching for the desktop opening a stand-in, before it is made: the node is grabbed
        // once it did, so that what the stand-in passes on has someone to reach. Not given, or giving
        // none: the grab does not wait for it.
        std::function<std::unique_ptr<EventNodeOpenWatch>()> watchOpenings = {};
        // How long the grab waits for that, as the desktop opens a stand-in a moment after udev
        // handled it (what the stand-in passed on before would reach no one, while the node still
        // reaches the desktop): the opening's bound is for a session where nothing opens new
        // keyboards, as on a text console, whose keyboard reads the devices inside the kernel. udev's
        // own bound is for a machine where none runs: one busy beside a burst of keys was seen taking
        // over 1.5 s.
        EventNodeOpenWatch::Bounds standInWaits = defaultStandInWaits;
    };

    explicit LinuxHidSystem(Options options);
    // The machine's event nodes and udev, for the given receiver; sysfs where `layout` says, the
    // stand-ins through `uinput` (the real calls when not given), their openings waited for within
    // `standInWaits`.
    static std::unique_ptr<LinuxHidSystem>
    forMachine(std::int64_t receiverVendorID, std::int64_t receiverProductID, SysfsLayout layout = {},
               std::shared_ptr<UinputPort> uinput = nullptr,
               EventNodeOpenWatch::Bounds standInWaits = defaultStandInWaits);
    ~LinuxHidSystem() override;

    LinuxHidSystem(const LinuxHidSystem&) = delete;
    LinuxHidSystem& operator=(const LinuxHidSystem&) = delete;

    std::unique_ptr<HidManager> createManager() override;
    HidAccessAnswer checkListenAccess() const override;
    // Installs the udev rule through pkexec on a thread of its own and answers at once: false
    // unless access is there already. pkexec's dialog may stay open for minutes, and the status
    // refresh sees the access once it is granted. One request at a time; destroying the system
    // ends a request still open.
    bool requestListenAccess() override;

    // How long the main loop may hang before the guard gives the keys back.
    static constexpr std::chrono::milliseconds defaultStallLimit = std::chrono::seconds(3);

    // The taken keys the input thread posts itself from now on, without waiting for the main loop:
    // their values reach the managers flagged as posted. A key is posted so only while nothing of
    // its device still waits for the main loop, so that keys reach the desktop in the order they
    // were pressed. Null: none. Thread-safe.
    void postTakenKeys(std::shared_ptr<const DirectKeyTable> table);

    // Whether keys were taken and every node of the devices they were taken from holds them now: the
    // grabs wait for the keys to be up and for the desktop to open the stand-ins, so the keys go on
    // reaching the desktop for a moment after they were taken. Thread-safe.
    bool holdsTakenKeys() const;

    // Whether an interface of the receiver is plugged in now.
    bool isReceiverPresent() const;

    // The interfaces with event nodes as services whose key mapping silences keys: writing a mapping
    // of silencing entries grabs the interface's opened nodes and forwards what is not taken through
    // a stand-in device. Mappings to other keys are refused. The nodes are grabbed on the input
    // thread and a write never waits for them: it answers what the nodes last answered to the same
    // mapping when they refused it (held by another program, say), else success, and the mapping
    // read back is what was written until the nodes refuse it. A guard gives every key back when
    // `mainLoop` does not answer for `stallLimit`; from then on nothing read from those nodes is
    // delivered, not even what waited in the stalled loop, until the keys are taken again.
    // `onKeysChangedHands` runs on the loop when the keys changed hands without a write saying so:
    // as soon as the loop answers again after the guard gave them back, and when the nodes answered
    // a write otherwise than it was answered; its owner then writes the mapping it wants again.
    // `onStall` runs on the guard's thread once it gave the keys back, for what else the program
    // holds down that the desktop would repeat while the loop hangs: the keys it posted. The system
    // and `mainLoop` must outlive the services.
    std::unique_ptr<HidEventServices>
    keyMappingServices(Executor& mainLoop, std::function<void()> onKeysChangedHands = {},
                       std::chrono::milliseconds stallLimit = defaultStallLimit,
                       std::function<void()> onStall = {});

    struct Core;

private:
    std::shared_ptr<Core> core_;
    std::atomic<bool> isRequestingAccess_ = false;
    std::jthread accessRequest_;
};

} // namespace kestrune
