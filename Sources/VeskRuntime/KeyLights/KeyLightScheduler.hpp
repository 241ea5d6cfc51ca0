#pragma once

// Wakes the application when the key colours in force change by themselves: at the edge of a weekly
// time band and at the end of a forced scheme. It owns no colours and writes nothing; at each wake-up
// it asks its host for the plan in force, tells the host when that plan changed, and counts a
// revision that the views use to recompute what they show of the colours in force.
//
// The timer sleeps until one second after the next change, however far away, on the main loop's
// precise timers. Over a system sleep it is disarmed and rearmed on wake; a wake-up more than a
// minute late (a suspend it was not told about) only recomputes and rearms, it never asks for a write.
//
// Main loop only.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/KeyLights/KeyLightPlan.hpp"
#include "VeskRuntime/KeyLights/KeyColorFollowClock.hpp"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace kestrune {

class KeyLightScheduleHost {
public:
    using Time = KeyColorFollowClock::Time;

    virtual ~KeyLightScheduleHost() = default;

    // The weekly time bands are switched on.
    virtual bool isSchedulingOn() const = 0;
    // The plan in force at the instant.
    virtual KeyLightPlan currentLightsPlan(Time at) const = 0;
    // The next instant after `after` at which the colours in force change, if any.
    virtual std::optional<Time> nextLightsChange(Time after) const = 0;
    // A timed change altered the plan: the host writes the new colours.
    virtual void lightsScheduleDidChange() = 0;
};

class KeyLightScheduler {
public:
    using Time = KeyColorFollowClock::Time;

    // Added to the next change to give the wake-up time, so that the plan computed then is already
    // the one that follows the change.
    static constexpr std::chrono::seconds margin{1};
    // How late a wake-up may be and still count as the one it was set for.
    static constexpr std::chrono::seconds lateTolerance{60};

    explicit KeyLightScheduler(KeyColorFollowClock& clock);
    ~KeyLightScheduler();
    KeyLightScheduler(const KeyLightScheduler&) = delete;
    KeyLightScheduler& operator=(const KeyLightScheduler&) = delete;

    // The host must outlive the scheduler or take itself away first (none: the host is gone).
    void setHost(KeyLightScheduleHost* host) { host_ = host; }

    // Recomputes the plan now and rearms.
    void resync();
    void configurationDidChange() { resync(); }
    void manualOverrideDidChange() { resync(); }
    void frontmostAppDidChange() { resync(); }
    // The calendar clock or the time zone changed.
    void timeBaseDidChange() { resync(); }
    // Between these two nothing is armed; recomputations still happen.
    void systemWillSleep();
    void systemDidWake();
    // While the screen is locked or another user's session is in front, nothing is armed either, so
    // nothing new is lit there. Resuming recomputes and rearms, and when the plan in force changed
    // meanwhile it tells the host at once, so that the colours catch up.
    void pause();
    void resume();
    // Final: from now on nothing recomputes, arms or fires.
    void stop();

    // Increased at every recomputation and at every wake-up that reaches the host.
    const Observable<std::int64_t>& revision() const { return revision_; }
    // When the armed timer is due; none when nothing is armed.
    const Observable<std::optional<Time>>& nextWake() const { return nextWake_; }
    const std::optional<KeyLightPlan>& lastPlan() const { return lastPlan_; }

private:
    void arm();
    void disarm();
    void fire(Time expectedAt);

    Observable<std::int64_t> revision_{0};
    Observable<std::optional<Time>> nextWake_;
    KeyLightScheduleHost* host_ = nullptr;
    KeyColorFollowClock& clock_;
    TimerHandle task_;
    std::int64_t generation_ = 0;
    std::optional<KeyLightPlan> lastPlan_;
    bool isAsleep_ = false;
    bool isPaused_ = false;
    // The plan in force when it paused.
    std::optional<KeyLightPlan> planWhenPaused_;
    bool isStopped_ = false;
    std::shared_ptr<KeyLightScheduler*> lifetime_;
};

} // namespace kestrune
