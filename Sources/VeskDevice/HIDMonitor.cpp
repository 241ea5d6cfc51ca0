/*
 * Turns a HID manager's callbacks into connection state, activity stamps and key events. start
 * prepares and opens the manager and only then stores it in manager_; the three handlers return at
 * once while that is null, so nothing is reported during opening or after stop. Arrivals and
 * removals go through the tracker to apply, which decides which callback is due. Values pass a
 * page and usage filter, then leave as a device identity or a full event. Both stop and a failed
 * start release everything through tearDown.
 */
#include "VeskDevice/HIDMonitor.hpp"

#include "VeskDevice/HIDDeviceProperties.hpp"
#include "VeskDevice/HIDMatching.hpp"

#include <algorithm>

namespace kestrune {

namespace {

// Keyboard-page usages from 4 (below lie the error codes) and consumer-page usages from 1 (0 is
// "unassigned"), both up to 0xFFFF; every other page is not key input.
bool isKeyInput(std::uint32_t page, std::uint32_t usage) {
    if (usage > 0xFFFF) {
        return false;
    }
    if (page == HIDUsage::keyboardPage) {
        return usage >= 4;
    }
    if (page == HIDUsage::consumerPage) {
        return usage >= 1;
    }
    return false;
}

HIDDeviceActivity summaryOf(const HidDevice& device) {
    return {.vendorID = HIDDeviceProperties::integer(device, hid_key::vendorID),
            .productID = HIDDeviceProperties::integer(device, hid_key::productID),
            .productName = HIDDeviceProperties::text(device, hid_key::product)};
}

// An empty function becomes a null pointer, so the places that call back need to test only the
// pointer.
template <class Callback> std::shared_ptr<const Callback> shared(Callback callback) {
    return callback ? std::make_shared<const Callback>(std::move(callback)) : nullptr;
}

template <class Callback> Callback unshared(const std::shared_ptr<const Callback>& callback) {
    return callback ? *callback : Callback();
}

} // namespace

HIDMonitor::HIDMonitor(Scope scope, Reporting reporting, HidSystem& system, Executor& mainLoop,
                       const Clock& clock)
    : scope_(std::move(scope))
    , reporting_(reporting)
    , system_(system)
    , mainLoop_(mainLoop)
    , clock_(clock) {}

HIDMonitor::~HIDMonitor() {
    stop();
}

std::expected<void, HIDMonitorError> HIDMonitor::start() {
    if (manager_) {
        return {};
    }
    // An undetermined answer is no permission either; nothing is created without one.
    if (system_.checkListenAccess() != HidAccessAnswer::granted) {
        return std::unexpected(HIDMonitorError::accessDenied());
    }

    // Held locally until opening succeeds, so a failed start leaves the monitor stopped and able
    // to start again.
    std::unique_ptr<HidManager> manager = system_.createManager();
    manager->setDeviceMatching(HIDMatching::criteria(scope_));
    manager->setInputValueCallback([this](const HidValue& value) { valueArrived(value); });
    manager->setDeviceMatchingCallback([this](const DeviceRef& device) { deviceArrived(device); });
    manager->setDeviceRemovalCallback([this](const DeviceRef& device) { deviceRemoved(device); });
    manager->schedule(mainLoop_);
    // Taken before opening, because the fallback below opens these devices one by one and tearDown
    // closes them.
    openedDevices_ = manager->copyDevices();

    // Not seized: keeping taken-over keys from the system is key suppression's job.
    const HidReturn answer = manager->open();
    if (answer == hid_return::notPermitted) {
        tearDown(*manager);
        return std::unexpected(HIDMonitorError::accessDenied());
    }
    if (answer != hid_return::success) {
        // One interface that opens by itself is enough to listen to the keyboard.
        bool anyOpened = false;
        for (const DeviceRef& device : openedDevices_) {
            // open stands left of the || so that it runs for every device; the other way round,
            // the first success would skip the rest and their keys would go unheard.
            anyOpened = device->open() == hid_return::success || anyOpened;
        }
        if (!anyOpened) {
            tearDown(*manager);
            // Reports the manager's own code, not those of the single devices.
            return std::unexpected(HIDMonitorError::openFailed(answer));
        }
    }

    // Must come before the loop below, as deviceArrived ignores devices while manager_ is null.
    manager_ = std::move(manager);
    // A copy: a connection callback may stop the monitor, which empties the list.
    for (const DeviceRef& device : std::vector(openedDevices_)) {
        deviceArrived(device);
    }
    return {};
}

void HIDMonitor::stop() {
    if (!manager_) {
        return;
    }
    // Moving the manager out first makes the monitor count as stopped during the teardown, while
    // the local keeps the manager alive until the end.
    const std::unique_ptr<HidManager> manager = std::move(manager_);
    tearDown(*manager);
    // The tracker is replaced directly, not through apply, so no connection callback fires.
    tracker_ = {};
    summaries_.clear();
    isDeviceConnected_ = false;
}

// Takes the manager as a parameter because a failing start calls this before manager_ is set. The
// callbacks are removed first, so that closing the devices can't call back into the monitor.
void HIDMonitor::tearDown(HidManager& manager) {
    manager.setInputValueCallback({});
    manager.setDeviceMatchingCallback({});
    manager.setDeviceRemovalCallback({});
    manager.unschedule();
    for (const DeviceRef& device : openedDevices_) {
        device->close();
    }
    openedDevices_.clear();
    manager.close();
}

void HIDMonitor::deviceArrived(const DeviceRef& device) {
    if (!manager_) {
        return;
    }
    // Plugging the keyboard in counts as using it.
    activity_ = activity_.noting(clock_.wallNow());
    // Overwrites an existing entry, as a device present at start may also be announced by the
    // manager's matching callback.
    summaries_.insert_or_assign(device, summaryOf(*device));
    apply(tracker_.adding(device));
}

void HIDMonitor::deviceRemoved(const DeviceRef& device) {
    if (!manager_) {
        return;
    }
    // Devices that arrived after start aren't in this list, so they are not closed here.
    if (const auto opened = std::ranges::find(openedDevices_, device); opened != openedDevices_.end()) {
        device->close();
        openedDevices_.erase(opened);
    }
    summaries_.erase(device);
    apply(tracker_.removing(device));
}

// Takes the tracker's next state by value and compares it with the current one. An empty change
// means that the connected state stays as it was; otherwise it holds the new state.
void HIDMonitor::apply(ConnectionTracker<DeviceRef> next) {
    const std::optional<bool> change = ConnectionTracker<DeviceRef>::connectionChange(tracker_, next);
    // Compared before the move below, which overwrites the old state. A repeated arrival that
    // leaves the tracker equal calls nothing.
    const bool interfacesChanged = !(tracker_ == next);
    tracker_ = std::move(next);
    if (!change) {
        // Interfaces of one keyboard come one after another: each may hold keys to take over.
        if (const auto callback = onInterfaceChange_; callback && interfacesChanged && isDeviceConnected_) {
            (*callback)();
        }
        return;
    }
    // State is updated before the callback, so a callback that asks isDeviceConnected or calls
    // stop finds it current. Nothing may touch members after the call on the assumption that the
    // monitor still runs.
    isDeviceConnected_ = *change;
    if (const auto callback = onConnectionChange_) {
        (*callback)(*change);
    }
}

void HIDMonitor::valueArrived(const HidValue& value) {
    if (!manager_ || !isKeyInput(value.usagePage, value.usage)) {
        return;
    }
    // Stamped after the filter, so values that aren't key input don't count as activity, but key
    // releases do.
    activity_ = activity_.noting(clock_.wallNow());

    // May miss when a value comes from a device without a recorded arrival; its properties are
    // then read directly.
    const auto cached = summaries_.find(value.device);
    if (reporting_ == Reporting::deviceIdentityOnly) {
        // A copy, as the callback may stop the monitor and so drop the cached summary.
        const HIDDeviceActivity activity =
            cached != summaries_.end() ? cached->second : summaryOf(*value.device);
        if (const auto callback = onDeviceActivity_) {
            (*callback)(activity);
        }
        return;
    }

    if (cached != summaries_.end()) {
        event_.vendorID = cached->second.vendorID;
        event_.productID = cached->second.productID;
        event_.productName = cached->second.productName;
    } else {
        HIDDeviceActivity summary = summaryOf(*value.device);
        event_.vendorID = summary.vendorID;
        event_.productID = summary.productID;
        event_.productName = std::move(summary.productName);
    }
    // Every field of the reused event is set again for each value, so nothing carries over from
    // the last one. A callback that keeps the event has to copy it.
    event_.usage = {value.usagePage, value.usage};
    event_.value = value.integerValue;
    event_.postedByInputThread = value.postedByInputThread;
    // A default time point marks an unstamped value, so the time of handling stands in for it.
    const ContinuousClock::time_point stamp =
        value.timestamp != ContinuousClock::time_point{} ? value.timestamp : clock_.now();
    event_.timestamp = stamp.time_since_epoch();
    if (const auto callback = onEvent_) {
        (*callback)(event_);
    }
}

// Replaces only the pointer; a call in progress holds its own reference to the old function.
void HIDMonitor::setOnEvent(EventCallback callback) {
    onEvent_ = shared(std::move(callback));
}

void HIDMonitor::setOnDeviceActivity(DeviceActivityCallback callback) {
    onDeviceActivity_ = shared(std::move(callback));
}

void HIDMonitor::setOnConnectionChange(ConnectionChangeCallback callback) {
    onConnectionChange_ = shared(std::move(callback));
}

void HIDMonitor::setOnInterfaceChange(InterfaceChangeCallback callback) {
    onInterfaceChange_ = shared(std::move(callback));
}

HIDMonitor::EventCallback HIDMonitor::onEvent() const {
    return unshared(onEvent_);
}

HIDMonitor::DeviceActivityCallback HIDMonitor::onDeviceActivity() const {
    return unshared(onDeviceActivity_);
}

HIDMonitor::ConnectionChangeCallback HIDMonitor::onConnectionChange() const {
    return unshared(onConnectionChange_);
}

} // namespace kestrune
