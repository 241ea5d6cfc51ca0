#pragma once

// Watches keyboards over HID and hands their key and knob values on. Lives on the main loop: the
// manager's callbacks arrive there, and the monitor is used from there only.
//
// Two kinds of monitor: one for the configured keyboard (scope `device`, reporting `keys`), whose
// events feed the remap engine and whose connection state is the keyboard's; and one that only
// tells which keyboard is typing (scope `allKeyboards`, reporting `deviceIdentityOnly`).
//
// The callbacks may be replaced at any time, from inside a callback too; a monitor must not be
// destroyed from inside one of its own callbacks.

#include "Platform/Executors/Executor.hpp"
#include "Platform/Hid/HidSystem.hpp"
#include "Platform/Time/Clock.hpp"
#include "Platform/Values/TaggedValue.hpp"
#include "VeskDevice/ConnectionTracker.hpp"
#include "VeskDevice/HIDInputEvent.hpp"
#include "VeskDevice/HIDMonitorError.hpp"
#include "VeskDevice/InputActivityStamp.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"

#include <chrono>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

namespace kestrune {

class HIDMonitor {
public:
    // Which devices a monitor matches.
    class Scope {
    public:
        enum class Kind { device, allKeyboards };

        // The devices with the identity's vendor and product ID; the name plays no part in matching.
        static Scope device(DeviceIdentity identity) { return Scope(std::move(identity)); }
        // Every device that declares the keyboard or the consumer-control usage.
        static Scope allKeyboards() { return Scope(AllKeyboards{}); }

        Kind kind() const { return Cases::kindOf(value_); }
        // The identity of a `device` scope, else null.
        const DeviceIdentity* identity() const { return std::get_if<DeviceIdentity>(&value_); }

        bool operator==(const Scope&) const = default;

    private:
        struct AllKeyboards {
            bool operator==(const AllKeyboards&) const = default;
        };

        template <class Value>
        explicit Scope(Value value)
            : value_(std::move(value)) {}

        using Cases = TaggedCases<TaggedCase<Kind::device, DeviceIdentity>,
                                  TaggedCase<Kind::allKeyboards, AllKeyboards>>;

        Cases::Variant value_;
    };

    // What a monitor hands on for an accepted value.
    enum class Reporting {
        // The whole value, through `onEvent`.
        keys,
        // Only the device that produced it, through `onDeviceActivity`.
        deviceIdentityOnly,
    };

    using EventCallback = std::function<void(const HIDInputEvent&)>;
    using DeviceActivityCallback = std::function<void(const HIDDeviceActivity&)>;
    using ConnectionChangeCallback = std::function<void(bool isConnected)>;
    // An interface of the connected keyboard came or went while the keyboard stayed connected.
    using InterfaceChangeCallback = std::function<void()>;

    // Stopped, with no callbacks. The manager is scheduled on `mainLoop`; activity is stamped with
    // `clock`'s wall time, and a value the service left unstamped with its continuous time. All three
    // must outlive the monitor.
    HIDMonitor(Scope scope, Reporting reporting, HidSystem& system, Executor& mainLoop, const Clock& clock);
    // Stops first.
    ~HIDMonitor();

    HIDMonitor(const HIDMonitor&) = delete;
    HIDMonitor& operator=(const HIDMonitor&) = delete;

    // Starts watching; does nothing on a running monitor. When the keyboard is present, it is
    // connected (and `onConnectionChange(true)` has been called) by the time this returns. A failed
    // start leaves nothing behind.
    std::expected<void, HIDMonitorError> start();
    // Stops watching: not connected, without a connection callback. `lastInputAt` stays.
    void stop();

    const Scope& scope() const { return scope_; }
    Reporting reporting() const { return reporting_; }
    bool isDeviceConnected() const { return isDeviceConnected_; }
    bool isRunning() const { return manager_ != nullptr; }
    // The latest arrival or accepted value, across stops and starts.
    std::optional<std::chrono::system_clock::time_point> lastInputAt() const { return activity_.lastAt; }

    // An empty function removes the callback.
    void setOnEvent(EventCallback callback);
    void setOnDeviceActivity(DeviceActivityCallback callback);
    void setOnConnectionChange(ConnectionChangeCallback callback);
    void setOnInterfaceChange(InterfaceChangeCallback callback);
    EventCallback onEvent() const;
    DeviceActivityCallback onDeviceActivity() const;
    ConnectionChangeCallback onConnectionChange() const;

private:
    using DeviceRef = std::shared_ptr<HidDevice>;

    void deviceArrived(const DeviceRef& device);
    void deviceRemoved(const DeviceRef& device);
    void valueArrived(const HidValue& value);
    void apply(ConnectionTracker<DeviceRef> next);
    void tearDown(HidManager& manager);

    Scope scope_;
    Reporting reporting_;
    HidSystem& system_;
    Executor& mainLoop_;
    const Clock& clock_;
    // Shared, so that a callback replaced while it runs stays alive until it returns, without
    // copying the function on every value.
    std::shared_ptr<const EventCallback> onEvent_;
    std::shared_ptr<const DeviceActivityCallback> onDeviceActivity_;
    std::shared_ptr<const ConnectionChangeCallback> onConnectionChange_;
    std::shared_ptr<const InterfaceChangeCallback> onInterfaceChange_;
    bool isDeviceConnected_ = false;
    std::unique_ptr<HidManager> manager_;
    // The devices that were present at start; closed when they leave or the monitor stops.
    std::vector<DeviceRef> openedDevices_;
    ConnectionTracker<DeviceRef> tracker_;
    // Cached at arrival, so that a value reads no device property.
    std::unordered_map<DeviceRef, HIDDeviceActivity> summaries_;
    InputActivityStamp activity_;
    // Filled in for each value and handed on by reference, so that an event costs no allocation.
    HIDInputEvent event_;
};

} // namespace kestrune
