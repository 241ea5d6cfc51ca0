/*
 * Runs the key-taking part of the application against the emulated receiver. `start()` builds the
 * services, the suppressor and the monitor on the loop; connection and interface changes then lead
 * to `take()`, which suppresses the wanted usages and notes the outcome. Events and the last
 * failure are kept under one mutex, so that a scenario's thread can read copies while the loop
 * goes on.
 */
#include "TakingApplication.hpp"

#include "DeviceSimulator/SimulatedReceiver.hpp"
#include "EmulatedReceiver.hpp"

#include <algorithm>
#include <iterator>
#include <thread>
#include <unistd.h>

namespace kestrune::testing {

namespace {

const DeviceIdentity configuredKeyboard{SimulatedReceiver::vendorID, SimulatedReceiver::productID,
                                        EmulatedReceiver::name};

} // namespace

std::string TakingApplication::standInName() {
    return std::string("Kestrune ") + EmulatedReceiver::name;
}

// Makes the system alone; the other parts stay null until `start()`. `posting` may be null and is
// not owned, so it must outlive this object.
TakingApplication::TakingApplication(DeviceKeySuppressor::Usages taken, std::chrono::milliseconds stallLimit,
                                     SyntheticInputSink* posting, std::shared_ptr<UinputPort> uinput,
                                     EventNodeOpenWatch::Bounds standInWaits)
    : taken_(std::move(taken))
    , stallLimit_(stallLimit)
    , posting_(posting)
    , system_(LinuxHidSystem::forMachine(SimulatedReceiver::vendorID, SimulatedReceiver::productID, {},
                                         std::move(uinput), standInWaits)) {}

TakingApplication::~TakingApplication() {
    // Users go before what they use: the suppressor refers to the access, and the access to the
    // services. The system, from which services and monitor were made, goes last. Without a
    // `start()` the resets find null and do nothing.
    onLoop([this] {
        suppressor_.reset();
        access_.reset();
        services_.reset();
        monitor_.reset();
    });
    system_.reset();
}

std::expected<void, std::string> TakingApplication::start() {
    std::expected<void, HIDMonitorError> started;
    onLoop([&] {
        services_ = system_->keyMappingServices(
            loop_, [this] { take(); }, stallLimit_,
            [this] {
                if (posting_ != nullptr) {
                    posting_->releaseHeld();
                }
            });
        access_ = std::make_unique<SystemHIDServiceAccess>(*services_);
        suppressor_ = std::make_unique<DeviceKeySuppressor>(
            *access_, watchdog_, ::getpid(), DeviceKeySuppressor::keyMappingToolBuilder("/bin/true"));
        monitor_ = std::make_unique<HIDMonitor>(HIDMonitor::Scope::device(configuredKeyboard),
                                                HIDMonitor::Reporting::keys, *system_, loop_, clock_);
        monitor_->setOnEvent([this](const HIDInputEvent& event) {
            // Called before the lock is taken and the event recorded: the callback may read the
            // records without deadlock, and once a scenario sees the event, its callback has
            // returned.
            if (onPerformed_) {
                onPerformed_(event);
            }
            const std::scoped_lock lock(mutex_);
            performed_.push_back(event);
        });
        monitor_->setOnConnectionChange([this](bool isConnected) {
            if (isConnected) {
                take();
            }
        });
        monitor_->setOnInterfaceChange([this] { take(); });
        // Started after the callbacks are set, so that a connection reported during the start is
        // not missed.
        started = monitor_->start();
    });
    if (!started) {
        return std::unexpected("the monitor did not start");
    }
    return {};
}

// Can run several times for one receiver, each time with the same usages. A success clears the
// text of an earlier failure.
void TakingApplication::take() {
    const auto taken = suppressor_->suppress(taken_, configuredKeyboard);
    const std::scoped_lock lock(mutex_);
    takingFailure_ = taken ? std::string() : taken.error().message();
}

std::vector<HIDInputEvent> TakingApplication::performedEvents(HIDUsage usage) const {
    const std::scoped_lock lock(mutex_);
    std::vector<HIDInputEvent> events;
    std::ranges::copy_if(performed_, std::back_inserter(events),
                         [usage](const HIDInputEvent& event) { return event.usage == usage; });
    return events;
}

// The values in order of arrival: one press and release of a key gives {1, 0}.
std::vector<std::int64_t> TakingApplication::performedValues(HIDUsage usage) const {
    std::vector<std::int64_t> values;
    std::ranges::transform(performedEvents(usage), std::back_inserter(values), &HIDInputEvent::value);
    return values;
}

std::string TakingApplication::lastTakingFailure() const {
    const std::scoped_lock lock(mutex_);
    return takingFailure_;
}

void TakingApplication::stallLoop(std::chrono::milliseconds duration) {
    // Returns at once; the sleep happens on the loop, which handles nothing else meanwhile.
    loop_.post([duration] { std::this_thread::sleep_for(duration); });
}

std::unique_ptr<TakingApplication::LoopHold> TakingApplication::holdLoop() {
    std::promise<void> gate;
    // The loop waits here until the promise, handed to the returned hold, is fulfilled or
    // destroyed; `wait()` returns in both cases and does not throw for a broken promise.
    loop_.post([held = gate.get_future().share()] { held.wait(); });
    return std::make_unique<LoopHold>(std::move(gate));
}

} // namespace kestrune::testing
