#pragma once

// Decides when to ask the keyboard for its battery: when polling starts and then every interval
// after the previous read ended, when the keyboard that may be read changes, and when the user asks
// for a fresh reading, but not again within `minimumGap` of the last try on the same keyboard. It
// turns each answer or failure into the status the badges show, reports every change of it, and
// reports once when the battery drops to the low level.
//
// An actor on its executor (the main loop): every operation is called there and every step runs
// there; the reader's work runs wherever the reader puts it. At most one read runs at a time.
// Polling and the reads hold the monitor weakly: a monitor that is let go reads no more.

#include "Platform/Executors/Executor.hpp"
#include "VeskBattery/BatteryReader.hpp"
#include "VeskRules/Battery/BatteryRules.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kestrune {

class Clock;

class BatteryMonitor : public std::enable_shared_from_this<BatteryMonitor> {
public:
    static constexpr std::chrono::seconds defaultInterval{600};
    static constexpr std::chrono::seconds minimumGap{120};

    using OnStatus = std::function<void(const KeyboardBatteryStatus&)>;
    using OnLowBattery = std::function<void(const BatteryReading&)>;

    // `executor` and `clock` must outlive the monitor and every read it starts. The clock's wall
    // time stamps the readings and measures the gap between tries.
    static std::shared_ptr<BatteryMonitor> create(Executor& executor, const Clock& clock,
                                                  std::shared_ptr<const BatteryReader> reader,
                                                  std::chrono::nanoseconds interval, OnStatus onStatus,
                                                  OnLowBattery onLowBattery);

    // `noReading` until a read succeeds.
    const KeyboardBatteryStatus& status() const { return status_; }

    // The keyboard that may be read now: `device` when `isConnected`, else none. A new one resets
    // the status and is read soon unless it was tried within the gap.
    void deviceDidChange(const std::optional<DeviceIdentity>& device, bool isConnected);
    // Reads unless the same keyboard was tried less than `minimumGap` ago; then gives how long
    // until it may be tried again.
    std::optional<std::chrono::nanoseconds> refreshIfNotRecent();
    // Reads now unless a read runs already (nothing is queued behind it).
    void refresh();
    // Starting twice runs one polling loop. A read running at `stop()` still completes and its
    // result counts; no poll follows it.
    void start();
    void stop();

private:
    using Finished = std::move_only_function<void()>;

    BatteryMonitor(Executor& executor, const Clock& clock, std::shared_ptr<const BatteryReader> reader,
                   std::chrono::nanoseconds interval, OnStatus onStatus, OnLowBattery onLowBattery);

    // `finished` runs once the read it started has ended, or at once when none started.
    void refresh(Finished finished);
    void read(const DeviceIdentity& device, Finished finished);
    void finishRead(const DeviceIdentity& device, BatteryReader::Result result, Finished finished);
    void accept(const BatteryReader::Result& result);
    void setStatus(const KeyboardBatteryStatus& status);
    void poll(std::uint64_t loop);

    Executor& executor_;
    const Clock& clock_;
    std::shared_ptr<const BatteryReader> reader_;
    std::chrono::nanoseconds interval_;
    OnStatus onStatus_;
    OnLowBattery onLowBattery_;

    KeyboardBatteryStatus status_ = KeyboardBatteryStatus::noReading();
    std::optional<DeviceIdentity> target_;
    bool isReading_ = false;
    std::optional<std::chrono::system_clock::time_point> lastAttemptAt_;
    std::optional<DeviceIdentity> lastAttemptDevice_;
    LowBatteryAlertGate alertGate_;
    // The running polling loop, by number, so that a stopped loop's late steps do nothing.
    std::optional<std::uint64_t> loop_;
    std::uint64_t lastLoop_ = 0;
    TimerHandle nextPoll_;
};

} // namespace kestrune
