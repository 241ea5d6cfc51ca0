/*
 * Plays the HID service from a list of connected devices and a list of weakly held manager states.
 * Connecting, disconnecting and sending a value go through notify, which picks the managers
 * concerned and queues a notice in each one's state; a task posted to that manager's executor
 * later takes it out and runs the callback. Managers and the system may go in either order: the
 * system's destructor clears the states' pointer to it, and a manager's destructor marks its state
 * dead. Nothing here locks, so calls and deliveries must share one thread.
 */
#include "Platform/Hid/SimulatedHidSystem.hpp"

#include "Platform/Executors/Executor.hpp"
#include "Platform/Hid/HidCriteria.hpp"

#include <algorithm>
#include <utility>

namespace kestrune {

const HidProperty* SimulatedHidDevice::property(std::string_view key) const {
    const auto found = properties_.find(key);
    return found == properties_.end() ? nullptr : &found->second;
}

// Opens are counted, so a device opened twice stays open after one close. A refused open leaves
// the count alone and needs no close.
HidReturn SimulatedHidDevice::open() {
    if (openAnswer_ == hid_return::success) {
        ++openCount_;
    }
    return openAnswer_;
}

void SimulatedHidDevice::close() {
    // Held at zero, so that a surplus close does not swallow the next open: from 0, close then
    // open gives 1, not 0.
    openCount_ = std::max(openCount_ - 1, 0);
}

// A manager's state lives apart from the manager, so that deliveries already posted to the executor
// find out safely that the manager is gone.
struct SimulatedHidSystem::ManagerState {
    // One queued notice. For an arrival or a removal, only the value's device is filled in.
    struct Delivery {
        Notice notice;
        HidValue value;
    };

    struct Callbacks {
        HidManager::ValueCallback value;
        HidManager::DeviceCallback arrival;
        HidManager::DeviceCallback removal;
    };

    // Not owned; null once the system is gone, after which the manager finds no devices and its
    // open fails.
    SimulatedHidSystem* system = nullptr;
    bool matchesAll = false;
    std::vector<HidMatchingCriteria> criteria;
    Callbacks callbacks;
    // Not owned; null means not scheduled, and such a manager is sent no notices.
    Executor* executor = nullptr;
    bool isOpen = false;
    // Still needed although deliveries hold the state weakly: a callback may destroy its own
    // manager while the running delivery keeps the state.
    bool isAlive = true;
    // A queue that keeps its storage, so that steady input costs no allocation.
    std::vector<Delivery> pending;
    // Index of the oldest undelivered notice; the entries before it are already moved out.
    std::size_t nextPending = 0;

    bool matches(const SimulatedHidDevice& device) const {
        // With no criteria and matchesAll false, nothing matches.
        return matchesAll || std::ranges::any_of(criteria, [&](const HidMatchingCriteria& dictionary) {
                   return matchesCriteria(device.properties(), dictionary);
               });
    }

    ManagerRecord record() const {
        return {.isScheduled = executor != nullptr,
                .isOpen = isOpen,
                .hasCallbacks = callbacks.value || callbacks.arrival || callbacks.removal};
    }

    // Needs a scheduled manager, as it posts through the executor. Each entry gets one task, and
    // the task holds the state weakly so that it does not keep a released manager's state in
    // memory.
    void enqueue(Notice notice, HidValue value, const std::shared_ptr<ManagerState>& self) {
        pending.push_back({notice, std::move(value)});
        executor->post([weak = std::weak_ptr<ManagerState>(self)] {
            if (const auto state = weak.lock()) {
                state->deliverNext();
            }
        });
    }

    void deliverNext() {
        if (nextPending >= pending.size()) {
            return;
        }
        // The notice is moved out and the queue tidied before the callback runs, since the
        // callback may enqueue more and move the storage. With three pending, the index goes 1, 2,
        // 3; at 3 it equals the size, and both are reset while the capacity stays.
        const Delivery delivery = std::move(pending[nextPending++]);
        if (nextPending == pending.size()) {
            pending.clear();
            nextPending = 0;
        }
        // Checked only after the entry is taken, so that a dropped notice still uses up its own
        // task and later tasks keep to their own entries.
        if (!isAlive || executor == nullptr) {
            return;
        }
        // Copies, so that a callback may replace itself while it runs.
        switch (delivery.notice) {
        case Notice::arrival:
            if (auto callback = callbacks.arrival) {
                callback(delivery.value.device);
            }
            break;
        case Notice::removal:
            if (auto callback = callbacks.removal) {
                callback(delivery.value.device);
            }
            break;
        case Notice::value:
            if (auto callback = callbacks.value) {
                callback(delivery.value);
            }
            break;
        }
    }
};

class SimulatedHidSystem::Manager final : public HidManager {
public:
    explicit Manager(std::shared_ptr<ManagerState> state)
        : state_(std::move(state)) {}

    ~Manager() override {
        if (state_->system != nullptr) {
            // Recorded before the fields below are cleared, so that the record shows what the
            // owner had left registered.
            state_->system->released(*state_);
        }
        // Whatever the owner left registered can no longer be reached.
        state_->isAlive = false;
        state_->callbacks = {};
        state_->executor = nullptr;
    }

    // Takes effect for later notices; devices already connected are reported only by schedule.
    void setDeviceMatching(std::vector<HidMatchingCriteria> criteria) override {
        state_->matchesAll = false;
        state_->criteria = std::move(criteria);
    }
    void matchAllDevices() override {
        state_->matchesAll = true;
        state_->criteria.clear();
    }

    void setInputValueCallback(ValueCallback callback) override {
        state_->callbacks.value = std::move(callback);
    }
    void setDeviceMatchingCallback(DeviceCallback callback) override {
        state_->callbacks.arrival = std::move(callback);
    }
    void setDeviceRemovalCallback(DeviceCallback callback) override {
        state_->callbacks.removal = std::move(callback);
    }

    void schedule(Executor& executor) override {
        // Set before the loop, because enqueue posts through it. Scheduling again reports the
        // connected devices again.
        state_->executor = &executor;
        // The service reports what already matches once it watches.
        for (const auto& device : copyDevices()) {
            state_->enqueue(Notice::arrival, HidValue{.device = device}, state_);
        }
    }
    void unschedule() override { state_->executor = nullptr; }

    std::vector<std::shared_ptr<HidDevice>> copyDevices() const override {
        std::vector<std::shared_ptr<HidDevice>> matched;
        if (state_->system != nullptr) {
            for (const auto& device : state_->system->devices_) {
                if (state_->matches(*device)) {
                    matched.push_back(device);
                }
            }
        }
        return matched;
    }

    HidReturn open() override {
        const HidReturn answer =
            state_->system != nullptr ? state_->system->managerOpenAnswer_ : hid_return::error;
        // A refused open also clears an earlier successful one.
        state_->isOpen = answer == hid_return::success;
        return answer;
    }
    void close() override { state_->isOpen = false; }

private:
    std::shared_ptr<ManagerState> state_;
};

SimulatedHidSystem::~SimulatedHidSystem() {
    for (const auto& weak : managers_) {
        if (const auto state = weak.lock()) {
            state->system = nullptr;
        }
    }
}

std::unique_ptr<HidManager> SimulatedHidSystem::createManager() {
    auto state = std::make_shared<ManagerState>();
    state->system = this;
    // States of destroyed managers are dropped here, so the list does not grow with each manager
    // made; the rest keep their order of creation.
    std::erase_if(managers_, [](const std::weak_ptr<ManagerState>& weak) { return weak.expired(); });
    managers_.push_back(state);
    return std::make_unique<Manager>(std::move(state));
}

bool SimulatedHidSystem::requestListenAccess() {
    // A refusal leaves the current access answer as it was.
    if (accessRequestAnswer_) {
        listenAccess_ = HidAccessAnswer::granted;
    }
    return accessRequestAnswer_;
}

std::shared_ptr<SimulatedHidDevice> SimulatedHidSystem::connect(HidProperties properties) {
    auto device = std::make_shared<SimulatedHidDevice>(std::move(properties));
    connect(device);
    return device;
}

void SimulatedHidSystem::connect(std::shared_ptr<SimulatedHidDevice> device) {
    // Devices are compared by pointer: the same object is not reported twice, while two objects
    // with equal properties are two devices.
    if (std::ranges::find(devices_, device) != devices_.end()) {
        return;
    }
    devices_.push_back(device);
    notify(Notice::arrival, HidValue{.device = std::move(device)});
}

void SimulatedHidSystem::disconnect(const std::shared_ptr<SimulatedHidDevice>& device) {
    const auto found = std::ranges::find(devices_, device);
    if (found == devices_.end()) {
        return;
    }
    devices_.erase(found);
    notify(Notice::removal, HidValue{.device = device});
}

void SimulatedHidSystem::sendValue(const std::shared_ptr<SimulatedHidDevice>& device, std::uint32_t usagePage,
                                   std::uint32_t usage, std::int64_t value) {
    sendValue(device, usagePage, usage, value, clock_.now());
}

void SimulatedHidSystem::sendValue(const std::shared_ptr<SimulatedHidDevice>& device, std::uint32_t usagePage,
                                   std::uint32_t usage, std::int64_t value,
                                   ContinuousClock::time_point timestamp) {
    if (std::ranges::find(devices_, device) == devices_.end()) {
        return;
    }
    notify(Notice::value, HidValue{.device = device,
                                   .usagePage = usagePage,
                                   .usage = usage,
                                   .integerValue = value,
                                   .timestamp = timestamp});
}

std::vector<SimulatedHidSystem::ManagerRecord> SimulatedHidSystem::liveManagers() const {
    std::vector<ManagerRecord> records;
    for (const auto& weak : managers_) {
        if (const auto state = weak.lock(); state && state->isAlive) {
            records.push_back(state->record());
        }
    }
    return records;
}

void SimulatedHidSystem::notify(Notice notice, const HidValue& value) {
    // The cast holds because the callers in this class pass only simulated devices.
    const auto& device = static_cast<const SimulatedHidDevice&>(*value.device);
    for (const auto& weak : managers_) {
        const auto state = weak.lock();
        if (!state || !state->isAlive || state->executor == nullptr || !state->matches(device)) {
            continue;
        }
        // An open manager receives values from the devices it matches, and an open device's values
        // reach the scheduled managers that match it, even closed ones. This is decided at sending
        // time: a value already queued is still delivered after a close.
        if (notice == Notice::value && !state->isOpen && !device.isOpen()) {
            continue;
        }
        state->enqueue(notice, value, state);
    }
}

// Keeps a copy of the flags rather than the state, which the manager's destructor clears right
// after.
void SimulatedHidSystem::released(const ManagerState& state) {
    lastReleased_ = state.record();
}

} // namespace kestrune
