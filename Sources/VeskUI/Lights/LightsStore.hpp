#pragma once

// The keyboard's built-in lighting as the lights panel shows and edits it: the last snapshot read
// or written, the draft the panel edits, and one write at a time of that draft, a settle delay
// after the last change. Main loop only; every read and write completes there.

#include "Platform/Executors/Executor.hpp"
#include "Platform/Time/Clock.hpp"
#include "Platform/Values/Observable.hpp"
#include "VeskLighting/State/KeyboardLightsState.hpp"
#include "VeskLighting/State/LightsSettings.hpp"
#include "VeskUI/Services/LightEffectInfo.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kestrune {

class AppServices;

class LightsStore {
public:
    // How long the store waits after the last change before it writes.
    static constexpr std::chrono::milliseconds settleDelay{400};

    // `clock` gives the phase anchor; the simulation measures the effect's phase on the same clock.
    LightsStore(AppServices& services, Executor& mainLoop, const Clock& clock,
                std::chrono::nanoseconds applyDelay = settleDelay);
    ~LightsStore();
    LightsStore(const LightsStore&) = delete;
    LightsStore& operator=(const LightsStore&) = delete;

    const Observable<std::optional<KeyboardLightsState>>& snapshot() const { return snapshot_; }
    const Observable<std::optional<LightsSettings>>& draft() const { return draft_; }
    const Observable<bool>& isLoading() const { return isLoading_; }
    const Observable<bool>& isApplying() const { return isApplying_; }
    const Observable<std::optional<int>>& hoveredEffectID() const { return hoveredEffectID_; }
    // What the light simulation keeps time with: the main loop and the clock of the phase anchor.
    Executor& mainLoop() const { return mainLoop_; }
    const Clock& clock() const { return clock_; }
    // When the last write returned with the keyboard connected.
    const Observable<std::optional<ContinuousClock::time_point>>& effectPhaseAnchor() const {
        return effectPhaseAnchor_;
    }

    bool isConnected() const;
    // What the services offer, read anew on every call.
    std::vector<LightEffectInfo> effects() const;

    // Reads the keyboard's lighting; the snapshot and draft replace what is held, and a change
    // still waiting for its delay is dropped. A load while one runs does nothing. `done` runs on
    // the main loop when this call's work is over (at once for a load that does nothing).
    void load(std::move_only_function<void()> done = {});
    // Switches the draft to another editable effect, with the values the keyboard keeps for it.
    void choose(int effectID);
    void setSpeed(int speed);
    void setColor(int colorID);
    void setBrightness(int brightness);
    // The pointer entered or left an effect's tile.
    void setHovered(int effectID, bool isHovering);
    // Writes a waiting change without what is left of the delay.
    void applyNow();
    // Drops a change still waiting for its delay: nothing is written for it (at quit).
    void cancelPendingChange() { cancelSettling(); }

private:
    enum class Value { brightness, speed, color };
    void setValue(Value value, int number);
    void change(const LightsSettings& settings);
    void cancelSettling();
    void startApplying();
    void finishApplying(const LightsSettings& target, const KeyboardLightsState& result);
    // Runs `work` on the main loop unless the store is gone by then.
    template <class Work> auto whileAlive(Work work) {
        return
            [alive = std::weak_ptr<LightsStore*>(lifetime_), work = std::move(work)](auto&&... args) mutable {
                if (alive.lock()) {
                    work(std::forward<decltype(args)>(args)...);
                }
            };
    }

    Observable<std::optional<KeyboardLightsState>> snapshot_;
    Observable<std::optional<LightsSettings>> draft_;
    Observable<bool> isLoading_{false};
    Observable<bool> isApplying_{false};
    Observable<std::optional<int>> hoveredEffectID_;
    Observable<std::optional<ContinuousClock::time_point>> effectPhaseAnchor_;

    AppServices& services_;
    Executor& mainLoop_;
    const Clock& clock_;
    std::chrono::nanoseconds applyDelay_;
    TimerHandle settling_;
    bool changedWhileApplying_ = false;
    std::shared_ptr<LightsStore*> lifetime_;
};

} // namespace kestrune
