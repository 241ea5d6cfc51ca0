#pragma once

// What the system, its managers, devices and key-mapping services share: the devices found so far
// and the managers to tell of them, guarded for the input thread.

#include "Platform/Executors/Executor.hpp"
#include "Platform/Executors/SerialExecutor.hpp"
#include "Platform/Hid/HidCriteria.hpp"
#include "Platform/Hid/HidManager.hpp"
#include "Platform/Hid/Linux/DirectKeyTableSlot.hpp"
#include "Platform/Hid/Linux/LinuxHidDevice.hpp"
#include "Platform/Hid/Linux/LinuxHidSystem.hpp"
#include "Platform/Hid/Linux/ManagerValueQueue.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kestrune {

struct LinuxHidSystem::Core : std::enable_shared_from_this<Core> {
    struct ManagerState;

    explicit Core(Options& options)
        : layout(std::move(options.layout))
        , opener(std::move(options.opener))
        , uinput(options.uinput ? std::move(options.uinput) : std::make_shared<LinuxUinputPort>())
        , receiverVendorID(options.receiverVendorID)
        , receiverProductID(options.receiverProductID)
        , installer(std::move(options.rule))
        , watchOpenings(std::move(options.watchOpenings))
        , standInWaits(options.standInWaits) {}

    std::vector<std::shared_ptr<LinuxHidDevice>> rescan();
    void devicesChanged();
    // The values one batch of a node gave, queued for every manager that matches the device, in
    // order. `waitsForMainLoop`: a taken key's value the input thread did not post is among them, so
    // the device is behind until the batch was handled or dropped. The input thread's only.
    void deliver(const std::shared_ptr<LinuxHidDevice>& device, std::span<const DecodedKeyValue> values,
                 bool waitsForMainLoop);
    // From the guard's thread: every taken key back.
    void releaseAllKeys();
    bool anyKeysTaken();

    const SysfsLayout layout;
    const std::unique_ptr<InputNodeOpener> opener;
    const std::shared_ptr<UinputPort> uinput;
    const std::int64_t receiverVendorID;
    const std::int64_t receiverProductID;
    const UdevRuleInstaller installer;
    const std::function<std::unique_ptr<EventNodeOpenWatch>()> watchOpenings;
    const EventNodeOpenWatch::Bounds standInWaits;
    std::unique_ptr<InputLoop> loop;
    // Makes the stand-ins of grabs, so that the input thread goes on reading meanwhile.
    SerialExecutor standInMaker;
    // The taken keys the input thread posts itself.
    DirectKeyTableSlot directKeys;

    // Guards the registry and the managers' shared fields, which the input thread reads.
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<LinuxHidDevice>> devices;
    std::vector<std::weak_ptr<ManagerState>> managers;

    struct PendingDrain {
        Executor* executor;
        std::weak_ptr<ManagerState> state;
        std::uint64_t ticket;
    };
    // The input thread's: the drains `deliver` posts once the registry is unlocked, kept for the
    // capacity.
    std::vector<PendingDrain> drainsToPost;
};

struct LinuxHidSystem::Core::ManagerState {
    // Shared with the input thread, under the core's mutex.
    Executor* executor = nullptr;
    bool isOpen = false;
    bool isAlive = true;
    bool matchesAll = false;
    std::vector<HidMatchingCriteria> criteria;

    // What the input thread handed on and the executor has not taken yet.
    ManagerValueQueue values;

    // The executor's thread only (which also writes the shared fields, so it reads them unlocked).
    HidManager::ValueCallback onValue;
    HidManager::DeviceCallback onArrival;
    HidManager::DeviceCallback onRemoval;
    std::vector<std::shared_ptr<LinuxHidDevice>> known;
    std::vector<std::shared_ptr<LinuxHidDevice>> openedByManager;

    bool matches(const LinuxHidDevice& device) const {
        return matchesAll || std::ranges::any_of(criteria, [&](const HidMatchingCriteria& dictionary) {
                   return matchesCriteria(device.interface().properties, dictionary);
               });
    }
    // On the executor: hands on what is queued, but for what this manager no longer watches and what
    // the guard's release made stale.
    void handOnQueued(std::uint64_t ticket);
    // Of `devices`, those this manager matches.
    std::vector<std::shared_ptr<HidDevice>>
    matching(const std::vector<std::shared_ptr<LinuxHidDevice>>& devices) const;
};

bool containsDevice(const std::vector<std::shared_ptr<LinuxHidDevice>>& list,
                    const std::shared_ptr<LinuxHidDevice>& item);

} // namespace kestrune
