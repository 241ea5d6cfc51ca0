/*
 * Turns both lighting actions into knob steps and passes them through one shared check before
 * queueing, so a refused step never enters the queue.
 */
#include "VeskLightsBridge/LightingKnobAdapter.hpp"

#include "VeskLightsBridge/KnobStepQueue.hpp"
#include "VeskLightsBridge/LightingDeviceTarget.hpp"
#include "VeskLightsBridge/LightsBridgeText.hpp"
#include "VeskRules/L10n.hpp"

namespace kestrune {

LightingKnobAdapter::LightingKnobAdapter(std::shared_ptr<KnobStepQueue> queue,
                                         std::shared_ptr<const LightingDeviceTarget> target)
    : queue_(std::move(queue))
    , target_(std::move(target)) {}

ActionResult LightingKnobAdapter::nextEffect() {
    return queue(KnobStep::nextEffect());
}

ActionResult LightingKnobAdapter::adjustBrightness(int steps) {
    return queue(KnobStep::brightness(steps));
}

void LightingKnobAdapter::waitUntilDelivered(std::move_only_function<void()> delivered) {
    queue_->waitUntilDelivered(std::move(delivered));
}

ActionResult LightingKnobAdapter::queue(const KnobStep& step) {
    LightsBridgeText::registered();
    // Checked only at queueing: a step already queued is still handed on if the target changes
    // afterwards.
    if (!target_->isReceiver()) {
        return std::unexpected(ActionFailure::lightsFailed(L10n::tr(LightsBridgeText::receiverOnly)));
    }
    queue_->enqueue(step);
    // Success means the step was queued, not that the lights have changed.
    return {};
}

} // namespace kestrune
