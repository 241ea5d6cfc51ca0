/*
 * Drives the drawing's frames: it decides whether a plan runs or stands still, at what time, and
 * passes each frame to the handler. Changes to the plan, the fixed time, the window or visibility
 * are stored first and then go through redraw, which starts or stops the frame timer. Frame time
 * counts from an origin that depends on whether the plan is a preview.
 */
#include "VeskUI/Lights/Simulation/SimulationClock.hpp"

#include "VeskUI/Lights/Simulation/LightEffectSimulator.hpp"
#include "VeskUI/Lights/Simulation/LightSimulationPlanner.hpp"

#include <algorithm>
#include <cmath>

namespace kestrune {

SimulationAnimation SimulationClock::animation(const LightSimulationPlan& plan,
                                               const SimulationConditions& conditions) {
    const LightEffectParameters* effect = plan.parameters();
    if (effect == nullptr) {
        return SimulationAnimation::still(0);
    }
    // A fixed time wins over motion settings and window state, even for an effect that would
    // otherwise run.
    if (conditions.fixedTime) {
        return SimulationAnimation::still(*conditions.fixedTime);
    }
    if (SimulationAnimationPolicy::isMotionless(effect->effectID) || conditions.reducesMotion ||
        !conditions.windowIsActive) {
        return SimulationAnimation::still(stillTime(*effect));
    }
    return SimulationAnimation::running(frameInterval);
}

double SimulationClock::stillTime(const LightEffectParameters& effect) {
    const double moment = LightEffectSimulator::stillMoment(effect.effectID);
    const double rate = std::abs(SimulationCalibration::playbackRate(effect.speed));
    // Divides by the rate because formula time is frame time multiplied by it. Effect 2 at speed 0
    // gives 2.0 / 0.4 = 5, which plays back as 2.0.
    return rate == 0 ? moment : moment / rate;
}

SimulationClock::SimulationClock(Executor& mainLoop, const Clock& clock, const MotionPreference& motion,
                                 FrameHandler onFrame)
    : clock_(clock)
    , motion_(motion)
    , onFrame_(std::move(onFrame))
    , frames_(mainLoop, frameInterval, [this] { onFrame_(frame()); })
    , appeared_(clock.now())
    , previewStarted_(appeared_) {}

void SimulationClock::play(const LightSimulationPlan& plan, PlacementColors perKeyColors,
                           std::optional<ContinuousClock::time_point> phaseAnchor) {
    if (plan == plan_ && perKeyColors == perKeyColors_ && phaseAnchor == phaseAnchor_) {
        return;
    }
    // Must be worked out before plan_ is replaced. Changing only the speed or colour of a
    // previewed effect keeps its start, so the motion does not jump back.
    const bool previewBegins =
        plan.isPreview() && (!plan_.isPreview() || plan.effectKey() != plan_.effectKey());
    if (previewBegins) {
        previewStarted_ = clock_.now();
    }
    plan_ = plan;
    perKeyColors_ = std::move(perKeyColors);
    phaseAnchor_ = phaseAnchor;
    redraw();
}

void SimulationClock::setFixedTime(std::optional<double> time) {
    conditions_.fixedTime = time;
    redraw();
}

void SimulationClock::show() {
    isShown_ = true;
    // The motion preference is read here and when the window's activity changes, not on every
    // frame.
    conditions_.reducesMotion = motion_.reducesMotion();
    redraw();
}

void SimulationClock::hide() {
    isShown_ = false;
    frames_.stop();
}

void SimulationClock::setWindowActive(bool isActive) {
    conditions_.windowIsActive = isActive;
    conditions_.reducesMotion = motion_.reducesMotion();
    redraw();
}

SimulationFrame SimulationClock::frame() const {
    const SimulationAnimation decided = animation();
    double time = 0;
    if (decided.stillTime()) {
        time = *decided.stillTime();
    } else {
        // Held at 0 in case the origin lies ahead of the clock.
        time = std::max(std::chrono::duration<double>(clock_.now() - origin()).count(), 0.0);
    }
    return {.plan = plan_, .time = time, .perKeyColors = perKeyColors_};
}

ContinuousClock::time_point SimulationClock::origin() const {
    if (plan_.isPreview()) {
        return previewStarted_;
    }
    return phaseAnchor_.value_or(appeared_);
}

void SimulationClock::redraw() {
    // Changes made while hidden are kept, and show() draws them.
    if (!isShown_) {
        return;
    }
    if (animation().isRunning()) {
        if (frames_.isRunning()) {
            // Draws at once, so a change does not wait for the next tick.
            onFrame_(frame());
        } else {
            // Its first pass draws.
            frames_.start();
        }
        return;
    }
    // Stopped first, then one last frame is drawn at the still time.
    frames_.stop();
    onFrame_(frame());
}

} // namespace kestrune
