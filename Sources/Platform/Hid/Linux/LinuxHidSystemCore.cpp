#include "Platform/Hid/Linux/LinuxHidSystemCore.hpp"

namespace kestrune {

std::vector<std::shared_ptr<HidDevice>> LinuxHidSystem::Core::ManagerState::matching(
    const std::vector<std::shared_ptr<LinuxHidDevice>>& devices) const {
    std::vector<std::shared_ptr<HidDevice>> matched;
    for (const auto& device : devices) {
        if (matches(*device)) {
            matched.push_back(device);
        }
    }
    return matched;
}

bool containsDevice(const std::vector<std::shared_ptr<LinuxHidDevice>>& list,
                    const std::shared_ptr<LinuxHidDevice>& item) {
    return std::ranges::find(list, item) != list.end();
}

std::vector<std::shared_ptr<LinuxHidDevice>> LinuxHidSystem::Core::rescan() {
    std::vector<SysfsHidInterface> interfaces = scanHidInterfaces(layout);
    const std::scoped_lock lock(mutex);
    std::map<std::string, std::shared_ptr<LinuxHidDevice>> next;
    std::vector<std::shared_ptr<LinuxHidDevice>> present;
    for (SysfsHidInterface& interface : interfaces) {
        std::shared_ptr<LinuxHidDevice> device;
        // The kernel names an interface a moment before it makes its event nodes: one seen without
        // them, or with others, is a new device, which managers open and report afresh.
        if (const auto known = devices.find(interface.id);
            known != devices.end() && known->second->interface().eventNodes == interface.eventNodes) {
            device = known->second;
        } else {
            device = std::make_shared<LinuxHidDevice>(weak_from_this(), std::move(interface));
        }
        next.emplace(device->interface().id, device);
        present.push_back(std::move(device));
    }
    devices = std::move(next);
    return present;
}

void LinuxHidSystem::Core::devicesChanged() {
    std::vector<std::pair<Executor*, std::weak_ptr<Core::ManagerState>>> scheduled;
    {
        const std::scoped_lock lock(mutex);
        for (const auto& weak : managers) {
            if (const auto state = weak.lock(); state && state->isAlive && state->executor != nullptr) {
                scheduled.emplace_back(state->executor, weak);
            }
        }
    }
    for (auto& [executor, weak] : scheduled) {
        executor->post([weak = std::move(weak), weakCore = weak_from_this()] {
            const auto state = weak.lock();
            const auto core = weakCore.lock();
            if (!state || !core) {
                return;
            }
            const auto isWatching = [&] {
                const std::scoped_lock lock(core->mutex);
                return state->isAlive && state->executor != nullptr;
            };
            if (!isWatching()) {
                return;
            }
            std::vector<std::shared_ptr<LinuxHidDevice>> now;
            for (const auto& device : core->rescan()) {
                if (state->matches(*device)) {
                    now.push_back(device);
                }
            }
            const auto before = std::exchange(state->known, now);
            bool isOpen = false;
            {
                const std::scoped_lock lock(core->mutex);
                isOpen = state->isOpen;
            }
            for (const auto& device : before) {
                if (containsDevice(now, device)) {
                    continue;
                }
                if (const auto opened = std::ranges::find(state->openedByManager, device);
                    opened != state->openedByManager.end()) {
                    device->close();
                    state->openedByManager.erase(opened);
                }
                if (auto callback = state->onRemoval; callback && isWatching()) {
                    callback(device);
                }
            }
            for (const auto& device : now) {
                if (containsDevice(before, device)) {
                    continue;
                }
                // An open manager opens what arrives, as it opened what was there. udev gives the
                // user a new node a moment after the kernel makes it: one that refuses arrives with
                // the change that follows, when it is tried again.
                if (isOpen) {
                    const HidReturn opened = device->open();
                    if (opened == hid_return::notPermitted) {
                        std::erase(state->known, device);
                        continue;
                    }
                    if (opened == hid_return::success) {
                        state->openedByManager.push_back(device);
                    }
                }
                if (auto callback = state->onArrival; callback && isWatching()) {
                    callback(device);
                }
            }
        });
    }
}

void LinuxHidSystem::Core::deliver(const std::shared_ptr<LinuxHidDevice>& device,
                                   std::span<const DecodedKeyValue> values, bool waitsForMainLoop) {
    // After the guard gave the keys back, a key reaches the desktop: acting on it too would double
    // it, and what waited in the stalled loop would act late.
    if (values.empty() || device->isReleasedByGuard()) {
        return;
    }
    const std::uint64_t releasesSoFar = device->guardReleases();
    // Held by every value of the batch in every manager's queue: the device is behind until the
    // last of them was handed on or dropped.
    const std::shared_ptr<void> behind = waitsForMainLoop ? device->waitForMainLoop() : nullptr;
    {
        const std::scoped_lock lock(mutex);
        for (const auto& weak : managers) {
            const auto state = weak.lock();
            if (!state || !state->isAlive || state->executor == nullptr || !state->matches(*device)) {
                continue;
            }
            if (!state->isOpen && !device->isOpen()) {
                continue;
            }
            // One drain for all that comes while one is pending: in a flood each post is a wake-up
            // of the main loop, and on a busy processor those wake-ups take the time the input
            // thread needs to keep the node's queue from overflowing.
            if (const auto ticket = state->values.append(device, values, releasesSoFar, behind)) {
                drainsToPost.push_back({state->executor, weak, *ticket});
            }
        }
    }
    // Posted once the registry is unlocked: an executor's post may wake its loop or block on its
    // queue, and the main loop takes this mutex.
    for (PendingDrain& drain : drainsToPost) {
        drain.executor->post([state = std::move(drain.state), ticket = drain.ticket] {
            if (const auto target = state.lock()) {
                target->handOnQueued(ticket);
            }
        });
    }
    drainsToPost.clear();
}

void LinuxHidSystem::Core::ManagerState::handOnQueued(std::uint64_t ticket) {
    values.drain(ticket, [this](const ManagerValueQueue::Entry& entry) {
        // A callback may close or end the manager, or take it off its executor: checked for each.
        if (!isAlive || executor == nullptr || (!isOpen && !entry.device->isOpen()) ||
            entry.device->guardReleases() != entry.releasesSoFar) {
            return;
        }
        if (auto callback = onValue) {
            callback({.device = entry.device,
                      .usagePage = entry.value.usagePage,
                      .usage = entry.value.usage,
                      .integerValue = entry.value.value,
                      .timestamp = entry.value.time,
                      .postedByInputThread = entry.value.postedByInputThread});
        }
    });
}

bool LinuxHidSystem::Core::anyKeysTaken() {
    const std::scoped_lock lock(mutex);
    return std::ranges::any_of(devices, [](const auto& entry) { return !entry.second->takenKeys().empty(); });
}

void LinuxHidSystem::Core::releaseAllKeys() {
    std::vector<std::shared_ptr<LinuxHidDevice>> present;
    {
        const std::scoped_lock lock(mutex);
        for (const auto& [id, device] : devices) {
            present.push_back(device);
        }
    }
    for (const auto& device : present) {
        device->releaseKeys();
    }
}

} // namespace kestrune
