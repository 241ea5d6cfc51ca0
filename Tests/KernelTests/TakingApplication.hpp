#pragma once

// The part of the application that takes the receiver's keys, on the real backends: the Linux HID
// system (its node suppression and uinput stand-ins), the HID monitor of the configured keyboard
// and the key suppressor over the system's key mapping services, all on a main loop of their own.
// As the application core does, it takes the keys again each time the receiver connects and each
// time an interface of it comes or goes.

#include "Platform/Executors/SerialExecutor.hpp"
#include "Platform/Hid/Linux/LinuxHidSystem.hpp"
#include "Platform/Input/SyntheticInputSink.hpp"
#include "Platform/Time/Clock.hpp"
#include "Support/RunOnLoop.hpp"
#include "VeskDevice/HIDMonitor.hpp"
#include "VeskDevice/Suppression/DeviceKeySuppressor.hpp"
#include "VeskDevice/Suppression/HIDServiceAccess.hpp"
#include "VeskDevice/Suppression/KernelReleasedWatchdog.hpp"

#include <chrono>
#include <expected>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrune::testing {

class TakingApplication {
public:
    // The name of the stand-ins of the receiver's nodes.
    static std::string standInName();

    // Holds the main loop until released or destroyed.
    class LoopHold {
    public:
        explicit LoopHold(std::promise<void> gate)
            : gate_(std::move(gate)) {}
        ~LoopHold() { release(); }
        LoopHold(const LoopHold&) = delete;
        LoopHold& operator=(const LoopHold&) = delete;

        void release() {
            if (gate_) {
                gate_->set_value();
                gate_.reset();
            }
        }

    private:
        std::optional<std::promise<void>> gate_;
    };

    // `stallLimit`: how long the main loop may hang before the keys go back. `posting`: the sink the
    // application posts through, whose held keys the guard lets go of with the keys; may be null.
    // `uinput`: the calls of the stand-ins, the real ones when not given. `standInWaits`: how long a
    // grab waits for the desktop to open its stand-in.
    explicit TakingApplication(DeviceKeySuppressor::Usages taken,
                               std::chrono::milliseconds stallLimit = std::chrono::seconds(3),
                               SyntheticInputSink* posting = nullptr,
                               std::shared_ptr<UinputPort> uinput = nullptr,
                               EventNodeOpenWatch::Bounds standInWaits = LinuxHidSystem::defaultStandInWaits);
    ~TakingApplication();

    TakingApplication(const TakingApplication&) = delete;
    TakingApplication& operator=(const TakingApplication&) = delete;

    // Runs on the main loop with each value the application is handed, as the remap engine would;
    // set before the start.
    void setOnPerformed(std::function<void(const HIDInputEvent&)> onPerformed) {
        onPerformed_ = std::move(onPerformed);
    }
    // Starts the monitor, which takes the keys if the receiver is there.
    std::expected<void, std::string> start();

    // What the application was handed of one key, in order: the events, and their values alone.
    std::vector<HIDInputEvent> performedEvents(HIDUsage usage) const;
    std::vector<std::int64_t> performedValues(HIDUsage usage) const;
    // Whether the keys were taken and every node of the receiver holds them now.
    bool holdsTheKeys() const { return system_->holdsTakenKeys(); }
    // The last failure to take the keys; empty when none.
    std::string lastTakingFailure() const;

    // Runs `work` on the main loop and waits for it.
    template <class Work> void onLoop(Work work) { runOnLoop(loop_, std::move(work)); }
    // The taken keys the input thread posts itself, as the application hands them over.
    void postTakenKeys(std::shared_ptr<const DirectKeyTable> table) {
        system_->postTakenKeys(std::move(table));
    }
    // The main loop hangs for `duration` (it returns at once).
    void stallLoop(std::chrono::milliseconds duration);
    // The main loop waits for the hold to be released (it returns at once).
    [[nodiscard]] std::unique_ptr<LoopHold> holdLoop();

private:
    void take();

    const DeviceKeySuppressor::Usages taken_;
    const std::chrono::milliseconds stallLimit_;
    SyntheticInputSink* posting_;
    std::function<void(const HIDInputEvent&)> onPerformed_;
    SerialExecutor loop_;
    SystemClock clock_;
    std::unique_ptr<LinuxHidSystem> system_;
    KernelReleasedWatchdog watchdog_;
    std::unique_ptr<HIDMonitor> monitor_;
    std::unique_ptr<HidEventServices> services_;
    std::unique_ptr<SystemHIDServiceAccess> access_;
    std::unique_ptr<DeviceKeySuppressor> suppressor_;
    mutable std::mutex mutex_;
    std::vector<HIDInputEvent> performed_;
    std::string takingFailure_;
};

} // namespace kestrune::testing
