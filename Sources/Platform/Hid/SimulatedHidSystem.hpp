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

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kestrune {

class SimulatedTickClock final : public HidTickClock {
public:
    explicit SimulatedTickClock(HidTimebase timebase = {})
        : timebase_(timebase) {}

    std::uint64_t now() const override { return now_; }
    HidTimebase timebase() const override { return timebase_; }

    void setNow(std::uint64_t ticks) { now_ = ticks; }
    void advance(std::uint64_t ticks) { now_ += ticks; }
    void setTimebase(HidTimebase timebase) { timebase_ = timebase; }

private:
    std::uint64_t now_ = 0;
    HidTimebase timebase_;
};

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
    const HidTickClock& tickClock() const override { return tickClock_; }

    SimulatedTickClock& simulatedTickClock() { return tickClock_; }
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
    // A value of one element of a connected device, stamped now on the tick clock or at `timestamp`
    // (0 stands for a value the service left unstamped). Managers see it when they match the device
    // and are open, or the device is.
    void sendValue(const std::shared_ptr<SimulatedHidDevice>& device, std::uint32_t usagePage,
                   std::uint32_t usage, std::int64_t value);
    void sendValue(const std::shared_ptr<SimulatedHidDevice>& device, std::uint32_t usagePage,
                   std::uint32_t usage, std::int64_t value, std::uint64_t timestamp);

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
    SimulatedTickClock tickClock_;
    HidAccessAnswer listenAccess_ = HidAccessAnswer::granted;
    bool accessRequestAnswer_ = true;
    HidReturn managerOpenAnswer_ = hid_return::success;
};

} // namespace kestrune
