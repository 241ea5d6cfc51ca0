#pragma once

// The HID service in memory: devices described by property bags come and go, send values and
// refuse opens as a script says, and managers see all of it through their callbacks, delivered on
// the executor they are scheduled on. Tests and the simulated keyboard use it in place of the
// machine's HID service.
//
// Everything here belongs to the thread of the executor the managers are scheduled on. The
// system must outlive the devices' use through managers; managers left over when it goes stop
// matching anything.

#include "Platform/Hid/HidSystem.hpp"
#include "Platform/Time/Clock.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kestrune {

class SimulatedHidDevice final : public HidDevice {
public:
    explicit SimulatedHidDevice(HidProperties properties)
        : properties_(std::move(properties)) {}

    const HidProperty* property(std::string_view key) const override;
    HidReturn open() override;
    void close() override;

    const HidProperties& properties() const { return properties_; }
    // What `open()` answers from now on; success unless set.
    void setOpenAnswer(HidReturn answer) { openAnswer_ = answer; }
    bool isOpen() const { return openCount_ > 0; }

private:
    HidProperties properties_;
    HidReturn openAnswer_ = hid_return::success;
    int openCount_ = 0;
};

class SimulatedHidSystem final : public HidSystem {
public:
    // What one manager had left registered: all false once its owner tore it down.
    struct ManagerRecord {
        bool isScheduled = false;
        bool isOpen = false;
        bool hasCallbacks = false;

        bool operator==(const ManagerRecord&) const = default;
    };

    SimulatedHidSystem() = default;
    ~SimulatedHidSystem() override;

    SimulatedHidSystem(const SimulatedHidSystem&) = delete;
    SimulatedHidSystem& operator=(const SimulatedHidSystem&) = delete;

    std::unique_ptr<HidManager> createManager() override;
    HidAccessAnswer checkListenAccess() const override { return listenAccess_; }
    bool requestListenAccess() override;

    // The clock that stamps values sent without a time of their own.
    ManualClock& clock() { return clock_; }
    void setListenAccess(HidAccessAnswer answer) { listenAccess_ = answer; }
    // What a request for the access answers; a granted request grants the access.
    void setAccessRequestAnswer(bool granted) { accessRequestAnswer_ = granted; }
    // What every manager's `open()` answers from now on; success unless set.
    void setManagerOpenAnswer(HidReturn answer) { managerOpenAnswer_ = answer; }

    // A device arrives: managers that match it report it.
    std::shared_ptr<SimulatedHidDevice> connect(HidProperties properties);
    void connect(std::shared_ptr<SimulatedHidDevice> device);
    // A device leaves; nothing happens for a device that is not connected.
    void disconnect(const std::shared_ptr<SimulatedHidDevice>& device);
    // A value of one element of a connected device, stamped now on `clock()` or at `timestamp` (the
    // clock's epoch stands for a value the service left unstamped). Managers see it when they match the
    // device and are open, or the device is.
    void sendValue(const std::shared_ptr<SimulatedHidDevice>& device, std::uint32_t usagePage,
                   std::uint32_t usage, std::int64_t value);
    void sendValue(const std::shared_ptr<SimulatedHidDevice>& device, std::uint32_t usagePage,
                   std::uint32_t usage, std::int64_t value, ContinuousClock::time_point timestamp);

    const std::vector<std::shared_ptr<SimulatedHidDevice>>& connectedDevices() const { return devices_; }
    // The managers that exist now, in the order they were created.
    std::vector<ManagerRecord> liveManagers() const;
    // The latest manager that was released, as it was at that moment.
    std::optional<ManagerRecord> lastReleasedManager() const { return lastReleased_; }

private:
    class Manager;
    struct ManagerState;

    enum class Notice { arrival, removal, value };
    void notify(Notice notice, const HidValue& value);
    void released(const ManagerState& state);

    std::vector<std::shared_ptr<SimulatedHidDevice>> devices_;
    std::vector<std::weak_ptr<ManagerState>> managers_;
    std::optional<ManagerRecord> lastReleased_;
    ManualClock clock_;
    HidAccessAnswer listenAccess_ = HidAccessAnswer::granted;
    bool accessRequestAnswer_ = true;
    HidReturn managerOpenAnswer_ = hid_return::success;
};

} // namespace kestrune
