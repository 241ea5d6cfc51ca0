/*
 * Puts a thin front on a ManagerState that the manager shares with the core: criteria, callbacks,
 * executor and queued values live there. Scheduling notes the devices that match, points the value
 * queue at the executor and posts an arrival for each of them. Opening is a separate step that
 * remembers what it opened, so that closing undoes just that. Devices are opened and closed
 * without the core's mutex held.
 */
#include "Platform/Hid/Linux/LinuxHidManager.hpp"

#include <utility>

namespace kestrune {

namespace {

class LinuxHidManager final : public HidManager {
public:
    LinuxHidManager(std::shared_ptr<LinuxHidSystem::Core> core,
                    std::shared_ptr<LinuxHidSystem::Core::ManagerState> state)
        : core_(std::move(core))
        , state_(std::move(state)) {}

    // close() locks the core's mutex itself, so it runs before the lock is taken here.
    ~LinuxHidManager() override {
        close();
        // Declared before the lock and so destroyed after it: whatever the dropped entries own is
        // let go once the mutex is free.
        std::vector<ManagerValueQueue::Entry> dropped;
        const std::scoped_lock lock(core_->mutex);
        state_->isAlive = false;
        state_->executor = nullptr;
        dropped = state_->values.reset();
        state_->onValue = {};
        state_->onArrival = {};
        state_->onRemoval = {};
    }

    void setDeviceMatching(std::vector<HidMatchingCriteria> criteria) override {
        const std::scoped_lock lock(core_->mutex);
        state_->matchesAll = false;
        state_->criteria = std::move(criteria);
    }
    void matchAllDevices() override {
        const std::scoped_lock lock(core_->mutex);
        state_->matchesAll = true;
        state_->criteria.clear();
    }

    void setInputValueCallback(ValueCallback callback) override { state_->onValue = std::move(callback); }
    void setDeviceMatchingCallback(DeviceCallback callback) override {
        state_->onArrival = std::move(callback);
    }
    void setDeviceRemovalCallback(DeviceCallback callback) override {
        state_->onRemoval = std::move(callback);
    }

    void schedule(Executor& executor) override {
        std::vector<std::shared_ptr<LinuxHidDevice>> now;
        for (const auto& device : core_->rescan()) {
            if (state_->matches(*device)) {
                now.push_back(device);
            }
        }
        state_->known = now;
        moveValuesTo(&executor);
        // The service reports what already matches once it watches.
        for (const auto& device : now) {
            // The task holds the state weakly, so one that runs after the state is gone calls
            // nothing.
            executor.post([weak = std::weak_ptr(state_), device] {
                const auto state = weak.lock();
                if (state && state->isAlive && state->onArrival) {
                    // Called through a copy, so that a callback that replaces onArrival or
                    // destroys the manager does not destroy the function it is running in.
                    auto callback = state->onArrival;
                    callback(device);
                }
            });
        }
    }
    void unschedule() override { moveValuesTo(nullptr); }

    std::vector<std::shared_ptr<HidDevice>> copyDevices() const override {
        return state_->matching(core_->rescan());
    }

    HidReturn open() override {
        bool anyOpened = false;
        bool anyRefused = false;
        bool anyFailed = false;
        for (const auto& device : core_->rescan()) {
            // One open per device and manager, which the one close() for each entry in
            // openedByManager balances.
            if (!state_->matches(*device) || containsDevice(state_->openedByManager, device)) {
                continue;
            }
            const HidReturn answer = device->open();
            if (answer == hid_return::success) {
                state_->openedByManager.push_back(device);
                // An interface without event nodes gives no input, so it proves no access.
                anyOpened = anyOpened || !device->interface().eventNodes.empty();
            } else {
                anyRefused = anyRefused || answer == hid_return::notPermitted;
                anyFailed = true;
            }
        }
        {
            const std::scoped_lock lock(core_->mutex);
            // When nothing matches, nothing failed: the manager counts as open and the answer is
            // success.
            state_->isOpen = anyOpened || !anyFailed;
        }
        if (!anyFailed) {
            return hid_return::success;
        }
        // With one keyboard opened and another refused, all three flags are true: the manager is
        // open, yet the answer is error. Only a refusal with no event nodes opened in this call
        // gives notPermitted.
        return anyRefused && !anyOpened ? hid_return::notPermitted : hid_return::error;
    }
    void close() override {
        {
            const std::scoped_lock lock(core_->mutex);
            state_->isOpen = false;
        }
        // The list is emptied before the devices are closed, so a second close(), such as the
        // destructor's, finds nothing left.
        for (const auto& device : std::exchange(state_->openedByManager, {})) {
            device->close();
        }
    }

private:
    // What was queued for the executor before goes nowhere: a drain posted to it finds nothing.
    void moveValuesTo(Executor* executor) {
        std::vector<ManagerValueQueue::Entry> dropped;
        const std::scoped_lock lock(core_->mutex);
        state_->executor = executor;
        dropped = state_->values.reset();
    }

    std::shared_ptr<LinuxHidSystem::Core> core_;
    std::shared_ptr<LinuxHidSystem::Core::ManagerState> state_;
};

} // namespace

std::unique_ptr<HidManager> makeLinuxHidManager(std::shared_ptr<LinuxHidSystem::Core> core,
                                                std::shared_ptr<LinuxHidSystem::Core::ManagerState> state) {
    return std::make_unique<LinuxHidManager>(std::move(core), std::move(state));
}

} // namespace kestrune
