/*
 * Wires the process's lighting objects together in one constructor and then mostly hands out
 * shared pointers to them. The gate and the target come first, because the transport is built from
 * both; the client wraps the transport, the controller wraps the client, and the services and the
 * knob queue sit on the controller. Panel, key colours and knob share one target, so a single
 * refusal there reaches them together, and they share one controller. At quit, `refuseNewWrites`
 * belongs before `finishPendingWrites`.
 */
#include "VeskLightsBridge/LightsBridge.hpp"

#include "VeskBattery/GatedBatteryReader.hpp"
#include "VeskLighting/Channel/LightingChannelGate.hpp"
#include "VeskLighting/Channel/OnDemandLightingTransport.hpp"
#include "VeskLighting/Control/LightingClientOperations.hpp"
#include "VeskLighting/Control/LightingController.hpp"
#include "VeskLightsBridge/KeyLightsService.hpp"
#include "VeskLightsBridge/KnobStepQueue.hpp"
#include "VeskLightsBridge/LightingDeviceTarget.hpp"
#include "VeskLightsBridge/LightingKnobAdapter.hpp"
#include "VeskLightsBridge/LightsBridgeText.hpp"
#include "VeskLightsBridge/LightsErrorText.hpp"
#include "VeskLightsBridge/LightsFailureRelay.hpp"
#include "VeskLightsBridge/LightsService.hpp"
#include "VeskRules/L10n.hpp"

namespace kestrune {

LightsBridge::LightsBridge(Executors executors, std::optional<DeviceIdentity> device,
                           LightingSnapshotStore snapshots, std::shared_ptr<LightingControllerClock> clock,
                           std::chrono::nanoseconds keyColorsSettleTime, MakeTransport transport) {
    // Done before anything that could report a failure exists, so the bridge's sentences already
    // have their translations when the first one is shown.
    LightsBridgeText::registered();
    gate_ = LightingChannelGate::create(executors.lighting);
    target_ = std::make_shared<LightingDeviceTarget>(std::move(device));
    failures_ = std::make_shared<LightsFailureRelay>(executors.mainLoop);

    if (!transport) {
        // The outer lambda holds `executors` by reference, which works because it is called below,
        // before the constructor returns; a stored copy would dangle. The inner one runs later, so
        // it shares ownership of the target and asks for the current device at each opening.
        transport =
            [&executors](std::shared_ptr<LightingChannelGate> gate,
                         std::shared_ptr<LightingDeviceTarget> target) -> std::shared_ptr<LightingTransport> {
            return OnDemandLightingTransport::create(
                executors.lighting, executors.worker, std::move(gate),
                OnDemandLightingTransport::defaultIdleTime,
                OnDemandLightingTransport::receiverOpener([target] { return target->current(); }));
        };
    }
    LightingClient client(transport(gate_, target_), std::move(snapshots));

    LightingController::Setup setup;
    setup.client = std::make_shared<LightingClientOperations>(std::move(client));
    setup.clock = std::move(clock);
    setup.budget = LightingWriteBudget::standard();
    setup.keySettleTime = keyColorsSettleTime;
    setup.describe = [](const LightingFailure& failure) {
        return LightsErrorText::message(failure, L10n::language());
    };
    // The relay outlives every event: the controller is the bridge's, and so is the relay.
    setup.observer = [relay = failures_](const LightingControllerEvent& event) {
        if (const auto* failed = event.as<LightingControllerEvent::Failed>()) {
            relay->controllerDidFail(failed->text);
        } else if (const auto* limited = event.as<LightingControllerEvent::Limited>()) {
            // A limit event carries only a waiting time, so it is wrapped as an error to get its
            // text the same way as other failures.
            relay->controllerDidFail(LightsErrorText::message(
                LightingControllerError(LightingControllerError::WriteLimited{limited->retryAfter}),
                L10n::language()));
        }
    };
    controller_ = LightingController::create(executors.lighting, executors.worker, std::move(setup));

    service_ = LightsService::create(executors.service, controller_, target_, failures_);
    keyLights_ = std::make_shared<KeyLightsService>(controller_, target_, failures_);
    knobSteps_ =
        std::make_shared<KnobStepQueue>(executors.knob, [controller = controller_](const KnobStep& step) {
            if (const auto* brightness = step.asBrightness()) {
                controller->adjustBrightness(brightness->steps);
            } else {
                controller->nextEffect();
            }
        });
    knob_ = std::make_shared<LightingKnobAdapter>(knobSteps_, target_);
}

// Members go in reverse order of declaration, `knob_` first and `gate_` last. An object that a
// queued callback still shares lives on until that callback is gone.
LightsBridge::~LightsBridge() = default;

bool LightsBridge::supportsLights() const {
    return target_->isReceiver();
}

bool LightsBridge::supportsBattery(const std::optional<DeviceIdentity>& device) {
    return LightingDeviceTarget::isReceiver(device);
}

std::shared_ptr<BatteryReader> LightsBridge::gated(std::shared_ptr<const BatteryReader> reader) const {
    return std::make_shared<GatedBatteryReader>(std::move(reader), gate_);
}

void LightsBridge::refuseNewWrites() {
    target_->refuseNewWrites();
}

FinishOutcome LightsBridge::finishPendingWrites(std::chrono::nanoseconds timeout,
                                                FirstToFinish::Sleep sleep) const {
    // The flush is chained behind the knob delivery because a step that reached the controller
    // after the flush was asked for might not be covered by it. Both pointers are captured by
    // value, so the work can go on after a timeout, even without the bridge.
    return FirstToFinish::run(
        [knob = knob_, controller = controller_](std::move_only_function<void()> done) mutable {
            knob->waitUntilDelivered([controller, done = std::move(done)]() mutable {
                // Whatever the flush answers, the writes have ended.
                controller->flush([done = std::move(done)](auto) mutable { done(); });
            });
        },
        timeout, std::move(sleep));
}

} // namespace kestrune
