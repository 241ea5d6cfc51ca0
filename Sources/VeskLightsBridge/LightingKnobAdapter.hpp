#pragma once

// The action engine's lighting seam: the next-effect action and the knob turning in a lighting mode.
// Both return at once on the input path: a step is queued for the lighting controller, which merges
// and settles steps itself. Only the 2.4G receiver has lights; for any other keyboard both refuse
// with a sentence the action engine shows. Failures of the writes that follow reach the application
// through the failure relay, not here.

#include "VeskEngine/LightingControlling.hpp"

#include <functional>
#include <memory>

namespace kestrune {

class KnobStep;
class KnobStepQueue;
class LightingDeviceTarget;

class LightingKnobAdapter final : public LightingControlling {
public:
    LightingKnobAdapter(std::shared_ptr<KnobStepQueue> queue,
                        std::shared_ptr<const LightingDeviceTarget> target);

    ActionResult nextEffect() override;
    ActionResult adjustBrightness(int steps) override;

    // `delivered` runs once every step queued before the call has reached the controller.
    void waitUntilDelivered(std::move_only_function<void()> delivered);

private:
    ActionResult queue(const KnobStep& step);

    std::shared_ptr<KnobStepQueue> queue_;
    std::shared_ptr<const LightingDeviceTarget> target_;
};

} // namespace kestrune
