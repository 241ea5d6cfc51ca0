#pragma once

// The one way from the application to the keyboard's lighting. It builds the lighting machinery of
// the process once — the channel gate, the configured-keyboard record, the failure relay, the
// lighting client and the controller with the standard write budget, the lights service, the key
// lights service and the knob adapter — and offers what the application needs around them: whether
// lights and battery readings are there, a battery reader that waits for the lighting channel, and
// at quit a bounded wait for writes still in flight.

#include "Platform/Executors/Executor.hpp"
#include "VeskLighting/Channel/LightingTransport.hpp"
#include "VeskLighting/Client/LightingSnapshotStore.hpp"
#include "VeskLightsBridge/FirstToFinish.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kestrune {

class BatteryReader;
class KeyLightsService;
class KnobStepQueue;
class LightingChannelGate;
class LightingController;
class LightingControllerClock;
class LightingDeviceTarget;
class LightingKnobAdapter;
class LightsFailureRelay;
class LightsService;

class LightsBridge {
public:
    static constexpr std::chrono::seconds quitTimeout{5};

    // Where the machinery runs; all must outlive the bridge's work. `lighting` runs the gate, the
    // controller and the on-demand channel; `worker` the controller's blocking client calls and
    // `channel` the channel's own blocking device work (two threads, neither of them `lighting`, as
    // a client call waits for the channel); `service` the lights service; `knob` hands knob steps
    // on; `mainLoop` the failure handler.
    struct Executors {
        Executor& mainLoop;
        Executor& lighting;
        Executor& worker;
        Executor& channel;
        Executor& service;
        Executor& knob;
    };
    using MakeTransport = std::function<std::shared_ptr<LightingTransport>(
        std::shared_ptr<LightingChannelGate>, std::shared_ptr<LightingDeviceTarget>)>;

    // Without `transport`, lighting goes through an on-demand channel to the receiver that the
    // target names, opened under the gate and closed after its idle time.
    LightsBridge(Executors executors, std::optional<DeviceIdentity> device, LightingSnapshotStore snapshots,
                 std::shared_ptr<LightingControllerClock> clock, std::chrono::nanoseconds keyColorsSettleTime,
                 MakeTransport transport = {});
    ~LightsBridge();

    const std::shared_ptr<LightingChannelGate>& gate() const { return gate_; }
    const std::shared_ptr<LightingDeviceTarget>& target() const { return target_; }
    const std::shared_ptr<LightsFailureRelay>& failures() const { return failures_; }
    const std::shared_ptr<LightsService>& service() const { return service_; }
    const std::shared_ptr<KeyLightsService>& keyLights() const { return keyLights_; }
    const std::shared_ptr<LightingKnobAdapter>& knob() const { return knob_; }
    const std::shared_ptr<LightingController>& controller() const { return controller_; }

    // The configured keyboard is the 2.4G receiver.
    bool supportsLights() const;
    static bool supportsBattery(const std::optional<DeviceIdentity>& device);

    // `reader` behind the lighting channel gate.
    std::shared_ptr<BatteryReader> gated(std::shared_ptr<const BatteryReader> reader) const;

    // Quitting begins: lights, key colours and the knob start no further write; what is under way
    // goes on, so that `finishPendingWrites` can wait for it.
    void refuseNewWrites();

    // Blocks the calling thread (never an executor of the bridge) until every knob step queued so
    // far has reached the controller and the controller has written what is pending, or `timeout`.
    FinishOutcome finishPendingWrites(std::chrono::nanoseconds timeout,
                                      FirstToFinish::Sleep sleep = FirstToFinish::systemSleep()) const;

private:
    std::shared_ptr<LightingChannelGate> gate_;
    std::shared_ptr<LightingDeviceTarget> target_;
    std::shared_ptr<LightsFailureRelay> failures_;
    std::shared_ptr<LightingController> controller_;
    std::shared_ptr<LightsService> service_;
    std::shared_ptr<KeyLightsService> keyLights_;
    std::shared_ptr<KnobStepQueue> knobSteps_;
    std::shared_ptr<LightingKnobAdapter> knob_;
};

} // namespace kestrune
