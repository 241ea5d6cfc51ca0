#pragma once

// Paints a key-light plan on the keyboard through the lighting controller, and can put back the
// effect and colour table saved before the first paint. It keeps no state and may be called from
// any thread; answers come on the controller's executor. While a paint is written the failure relay
// counts a screen write: its failure comes in the answer, not as a lasting failure.

#include "VeskLighting/Keys/KeyLightApplyResult.hpp"
#include "VeskRules/KeyLights/KeyLightPlan.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace kestrune {

class LightingController;
class LightingDeviceTarget;
class LightingFailure;
class LightsFailureRelay;

class KeyLightsService {
public:
    using Reply = std::move_only_function<void(KeyLightApplyResult)>;

    KeyLightsService(std::shared_ptr<LightingController> controller,
                     std::shared_ptr<const LightingDeviceTarget> target,
                     std::shared_ptr<LightsFailureRelay> relay);

    // The plan's key assignments that the keyboard can light.
    static std::vector<KeyLightAssignment> assignments(const KeyLightPlan& plan);

    void apply(const KeyLightPlan& plan, Reply reply) const;
    void restore(Reply reply) const;

    // What a failure of the controller means for a key-colour write.
    static KeyLightApplyResult answer(const LightingFailure& failure);

private:
    // Answers with the receiver sentence and returns true when the keyboard is not the receiver.
    bool refusedWithoutReceiver(Reply& reply) const;

    std::shared_ptr<LightingController> controller_;
    std::shared_ptr<const LightingDeviceTarget> target_;
    std::shared_ptr<LightsFailureRelay> relay_;
};

} // namespace kestrune
