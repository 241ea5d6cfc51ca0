#include "Platform/Hid/Linux/LinuxHidSystem.hpp"

#include "Platform/Hid/HidCriteria.hpp"
#include "Platform/Hid/Linux/EvdevInputNode.hpp"
#include "Platform/Hid/Linux/InputLoop.hpp"
#include "Platform/Hid/Linux/KeyMappingServices.hpp"
#include "Platform/Hid/Linux/LinuxHidManager.hpp"
#include "Platform/Hid/Linux/LinuxHidSystemCore.hpp"
#include "Platform/Hid/Linux/UdevDeviceChangeMonitor.hpp"
#include "Platform/Input/InotifyEventNodeOpenWatch.hpp"
#include "Platform/Logging/Log.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace kestrune {

namespace {

bool isIdentity(const HidProperties& properties, std::int64_t vendor, std::int64_t product) {
    return matchesCriteria(
        properties, {{std::string(hid_key::vendorID), vendor}, {std::string(hid_key::productID), product}});
}

} // namespace

LinuxHidSystem::LinuxHidSystem(Options options)
    : core_(std::make_shared<Core>(options)) {
    // The loop is made once the core exists, because its callback needs a pointer to it. That
    // pointer is weak: the core owns the loop, so a strong one would form a cycle and neither
    // would ever be freed.
    core_->loop =
        std::make_unique<InputLoop>(std::move(options.changeMonitor), [weak = std::weak_ptr(core_)] {
            if (const auto core = weak.lock()) {
                core->devicesChanged();
            }
        });
}

std::unique_ptr<LinuxHidSystem> LinuxHidSystem::forMachine(std::int64_t receiverVendorID,
                                                           std::int64_t receiverProductID, SysfsLayout layout,
                                                           std::shared_ptr<UinputPort> uinput,
                                                           EventNodeOpenWatch::Bounds standInWaits) {
    auto monitor = UdevDeviceChangeMonitor::create();
    // A failed monitor is logged but not fatal: the system is still built, with a null change
    // monitor.
    if (!monitor) {
        logger(LogCategory::device).error("Keyboards plugged in later will not be seen: {}", monitor.error());
    }
    return std::make_unique<LinuxHidSystem>(Options{
        .layout = std::move(layout),
        .opener = std::make_unique<EvdevNodeOpener>(),
        .changeMonitor = monitor ? std::move(*monitor) : nullptr,
        .receiverVendorID = receiverVendorID,
        .receiverProductID = receiverProductID,
        .rule = {},
        .uinput = std::move(uinput),
        .watchOpenings = []() -> std::unique_ptr<EventNodeOpenWatch> {
            auto watch = InotifyEventNodeOpenWatch::start();
            if (!watch) {
                logger(LogCategory::device)
                    .warn("the keys are taken without waiting for the desktop to read their stand-in: {}",
                          watch.error());
                return nullptr;
            }
            return std::move(*watch);
        },
        .standInWaits = standInWaits,
    });
}

LinuxHidSystem::~LinuxHidSystem() {
    // The stand-ins' thread ends first, as it hands what it makes to the input thread; the input
    // thread next, so that nothing reads or delivers while the rest goes.
    core_->standInMaker.shutDown();
    // A null loop is also what `LinuxHidDevice::liveCore` tests, so a device held past this point
    // fails to open instead of reaching a dead thread.
    core_->loop.reset();
}

bool LinuxHidSystem::holdsTakenKeys() const {
    const std::scoped_lock lock(core_->mutex);
    bool anyTaken = false;
    for (const auto& [id, device] : core_->devices) {
        if (device->takenKeys().empty()) {
            continue;
        }
        anyTaken = true;
        if (!device->holdsTakenKeys()) {
            return false;
        }
    }
    return anyTaken;
}

void LinuxHidSystem::postTakenKeys(std::shared_ptr<const DirectKeyTable> table) {
    // The input thread fetches the current table for each batch it delivers, so a new one applies
    // from the next batch on.
    core_->directKeys.publish(std::move(table));
}

std::unique_ptr<HidManager> LinuxHidSystem::createManager() {
    auto state = std::make_shared<Core::ManagerState>();
    {
        const std::scoped_lock lock(core_->mutex);
        // The core keeps only weak references to manager states, so entries whose manager is gone
        // are cleared out here.
        std::erase_if(core_->managers, [](const auto& weak) { return weak.expired(); });
        core_->managers.push_back(state);
    }
    return makeLinuxHidManager(core_, std::move(state));
}

HidAccessAnswer LinuxHidSystem::checkListenAccess() const {
    bool anyNode = false;
    for (const SysfsHidInterface& interface : scanHidInterfaces(core_->layout)) {
        if (!isIdentity(interface.properties, core_->receiverVendorID, core_->receiverProductID)) {
            continue;
        }
        for (const auto& path : interface.eventNodes) {
            anyNode = true;
            // The node is opened only as a trial and closed again at once. One node refused with
            // `EACCES` or `EPERM` means denied even if others open; any other error, such as
            // `ENODEV`, doesn't.
            if (auto node = core_->opener->open(path);
                !node && nodeOpenAnswer(node.error()) == hid_return::notPermitted) {
                return HidAccessAnswer::denied;
            }
        }
    }
    if (anyNode) {
        return HidAccessAnswer::granted;
    }
    // Without the receiver there is nothing to try; the installed rule opens it once it comes.
    return core_->installer.isInstalled() ? HidAccessAnswer::granted : HidAccessAnswer::unknown;
}

bool LinuxHidSystem::requestListenAccess() {
    if (checkListenAccess() == HidAccessAnswer::granted) {
        return true;
    }
    // Only one installation runs at a time; false means access isn't there yet, and the caller
    // finds out by asking again.
    if (isRequestingAccess_.exchange(true)) {
        return false;
    }
    accessRequest_ = std::jthread([this](std::stop_token stop) {
        (void)core_->installer.install(std::move(stop));
        // Cleared last, so a later request that replaces the thread, which joins the old one, has
        // next to nothing to wait for.
        isRequestingAccess_ = false;
    });
    return false;
}

bool LinuxHidSystem::isReceiverPresent() const {
    return std::ranges::any_of(scanHidInterfaces(core_->layout), [this](const SysfsHidInterface& interface) {
        return isIdentity(interface.properties, core_->receiverVendorID, core_->receiverProductID);
    });
}

std::unique_ptr<HidEventServices> LinuxHidSystem::keyMappingServices(Executor& mainLoop,
                                                                     std::function<void()> onKeysChangedHands,
                                                                     std::chrono::milliseconds stallLimit,
                                                                     std::function<void()> onStall) {
    return makeKeyMappingServices(core_, mainLoop, stallLimit, std::move(onKeysChangedHands),
                                  std::move(onStall));
}

} // namespace kestrune
