/*
 * Runs a paint or a restore as one controller call and turns its outcome into a
 * KeyLightApplyResult. Both first ask refusedWithoutReceiver, then give the controller a callback
 * that holds the reply and a screen-write guard. The callback sends an error through answer and a
 * finished write through confirmedOrFailed, ends the guard, and only then replies. A refusal, or a
 * plan with nothing to change, is answered on the calling thread before the method returns.
 */
#include "VeskLightsBridge/KeyLightsService.hpp"

#include "VeskLighting/Control/LightingController.hpp"
#include "VeskLightsBridge/KeyLightColors.hpp"
#include "VeskLightsBridge/LightingDeviceTarget.hpp"
#include "VeskLightsBridge/LightsBridgeText.hpp"
#include "VeskLightsBridge/LightsErrorText.hpp"
#include "VeskLightsBridge/LightsFailureRelay.hpp"
#include "VeskRules/L10n.hpp"

namespace kestrune {

namespace {

// A write that ended without an error still counts as failed unless it was confirmed; count is
// used only on success.
KeyLightApplyResult confirmedOrFailed(bool confirmed, std::int64_t count) {
    if (confirmed) {
        return KeyLightApplyResult::Applied{count};
    }
    return KeyLightApplyResult::Failed{L10n::tr(LightsBridgeText::keyColorsReadBackDiffers)};
}

} // namespace

KeyLightsService::KeyLightsService(std::shared_ptr<LightingController> controller,
                                   std::shared_ptr<const LightingDeviceTarget> target,
                                   std::shared_ptr<LightsFailureRelay> relay)
    : controller_(std::move(controller))
    , target_(std::move(target))
    , relay_(std::move(relay)) {}

std::vector<KeyLightAssignment> KeyLightsService::assignments(const KeyLightPlan& plan) {
    return KeyLightColors::assignments(plan);
}

// Takes reply by reference because it is used up only on refusal: after true the caller must
// return, after false reply is still there to move on.
bool KeyLightsService::refusedWithoutReceiver(Reply& reply) const {
    LightsBridgeText::registered();
    if (target_->isReceiver()) {
        return false;
    }
    reply(KeyLightApplyResult::Failed{L10n::tr(LightsBridgeText::receiverOnly)});
    return true;
}

void KeyLightsService::apply(const KeyLightPlan& plan, Reply reply) const {
    if (refusedWithoutReceiver(reply)) {
        return;
    }
    auto colors = KeyLightColors::ledColors(plan);
    const OtherKeysPolicy others = KeyLightColors::others(plan);
    // With the other keys set to off, an empty map still goes to the controller, since those keys
    // have to change.
    if (colors.empty() && others == OtherKeysPolicy::keep) {
        reply(KeyLightApplyResult::Applied{0});
        return;
    }
    // Taken before the map is moved away. It counts LEDs, not assignments: two assignments on one
    // LED give 1.
    const auto count = static_cast<std::int64_t>(colors.size());
    controller_->applyKeyColors(
        std::move(colors), others, KeyLightColors::brightness(plan),
        [write = LightsFailureRelay::ScreenWrite(relay_), count,
         reply = std::move(reply)](std::expected<KeyPaintResult, LightingFailure> painted) mutable {
            KeyLightApplyResult result =
                painted ? confirmedOrFailed(painted->isConfirmed(), count) : answer(painted.error());
            {
                // The guard moves into a local that dies at the closing brace, so the screen write
                // has ended before reply runs.
                const auto ended = std::move(write);
            }
            reply(std::move(result));
        });
}

void KeyLightsService::restore(Reply reply) const {
    if (refusedWithoutReceiver(reply)) {
        return;
    }
    controller_->restoreEffect([write = LightsFailureRelay::ScreenWrite(relay_), reply = std::move(reply)](
                                   std::expected<KeyResetResult, LightingFailure> reset) mutable {
        KeyLightApplyResult result =
            reset ? confirmedOrFailed(reset->isConfirmed(), 0) : answer(reset.error());
        {
            const auto ended = std::move(write);
        }
        reply(std::move(result));
    });
}

KeyLightApplyResult KeyLightsService::answer(const LightingFailure& failure) {
    LightsBridgeText::registered();
    const auto* controller = failure.as<LightingControllerError>();
    // Tested before absence, so a write limit is reported as Limited with its own sentence.
    if (controller != nullptr && controller->kind() == LightingControllerErrorKind::writeLimited) {
        return KeyLightApplyResult::Limited{LightsErrorText::message(failure, L10n::language())};
    }
    if (LightsErrorMapping::isAbsence(failure)) {
        return KeyLightApplyResult::Unavailable{};
    }
    return KeyLightApplyResult::Failed{LightsErrorText::message(failure, L10n::language())};
}

} // namespace kestrune
