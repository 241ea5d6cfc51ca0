#pragma once

// The clock of the keyboard drawing's lights: it turns a plan into frames over time. While the
// effect moves, the drawing is on screen, its window is active and the user has not asked for
// less motion, it draws a frame every 1/24 s; otherwise it draws one still frame, at the moment
// that best shows the effect. Previews play from the start of their formula; the keyboard's own
// effect keeps the phase of its last successful write. Main loop only.

#include "Platform/Executors/Executor.hpp"
#include "Platform/Time/Clock.hpp"
#include "VeskUI/Design/MotionPreference.hpp"
#include "VeskUI/Design/RefreshLoop.hpp"
#include "VeskUI/Lights/Simulation/SimulationFrame.hpp"

#include <chrono>
#include <functional>
#include <optional>

namespace kestrune {

// The clock's decision: one still frame at a time, or frames at most this often.
class SimulationAnimation {
public:
    static SimulationAnimation still(double time) { return SimulationAnimation(time, {}); }
    static SimulationAnimation running(std::chrono::nanoseconds interval) {
        return SimulationAnimation(std::nullopt, interval);
    }

    bool isRunning() const { return !stillTime_; }
    // The frame time of a still frame.
    const std::optional<double>& stillTime() const { return stillTime_; }
    std::chrono::nanoseconds interval() const { return interval_; }

    bool operator==(const SimulationAnimation&) const = default;

private:
    SimulationAnimation(std::optional<double> stillTime, std::chrono::nanoseconds interval)
        : stillTime_(stillTime)
        , interval_(interval) {}

    std::optional<double> stillTime_;
    std::chrono::nanoseconds interval_;
};

// What besides the plan decides between a still frame and running ones.
struct SimulationConditions {
    bool reducesMotion = false;
    bool windowIsActive = true;
    // Still renders draw every clock at this frame time.
    std::optional<double> fixedTime;
};

class SimulationClock {
public:
    static constexpr std::chrono::nanoseconds frameInterval =
        std::chrono::nanoseconds(std::chrono::seconds(1)) / 24;
    using FrameHandler = std::function<void(const SimulationFrame&)>;

    static SimulationAnimation animation(const LightSimulationPlan& plan,
                                         const SimulationConditions& conditions);
    // The frame time at which an effect shows its still moment, whatever its speed.
    static double stillTime(const LightEffectParameters& effect);

    // Starts with no plan, hidden; both origins are now.
    SimulationClock(Executor& mainLoop, const Clock& clock, const MotionPreference& motion,
                    FrameHandler onFrame);
    SimulationClock(const SimulationClock&) = delete;
    SimulationClock& operator=(const SimulationClock&) = delete;

    // What to draw: the plan, the keys' own colours of a per-key plan, and when the keyboard last
    // took a write, the phase of effects that are not previews. A plan that turns into a preview,
    // or a preview of another effect, plays from its start.
    void play(const LightSimulationPlan& plan, PlacementColors perKeyColors,
              std::optional<ContinuousClock::time_point> phaseAnchor);
    void setFixedTime(std::optional<double> time);
    // The drawing came on screen or left it; the window became active or inactive. Both read the
    // motion preference anew.
    void show();
    void hide();
    void setWindowActive(bool isActive);

    const LightSimulationPlan& plan() const { return plan_; }
    SimulationAnimation animation() const { return animation(plan_, conditions_); }
    // Frames are being drawn on their interval.
    bool isRunning() const { return frames_.isRunning(); }
    // The frame of this moment.
    SimulationFrame frame() const;

private:
    ContinuousClock::time_point origin() const;
    // Draws at once, and starts or stops the frames as the decision now says.
    void redraw();

    const Clock& clock_;
    const MotionPreference& motion_;
    FrameHandler onFrame_;
    RefreshLoop frames_;
    LightSimulationPlan plan_ = LightSimulationPlan::none();
    PlacementColors perKeyColors_;
    std::optional<ContinuousClock::time_point> phaseAnchor_;
    SimulationConditions conditions_;
    bool isShown_ = false;
    ContinuousClock::time_point appeared_;
    ContinuousClock::time_point previewStarted_;
};

} // namespace kestrune
