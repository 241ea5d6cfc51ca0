#pragma once

// The fixed time of the design screens: a Monday morning in a fixed calendar, so that every screen
// whose look depends on the time of day (time bands, "now", the lights simulation) looks the same
// whenever and wherever it is rendered.

#include "Platform/Time/Calendar.hpp"
#include "VeskRuntime/KeyLights/KeyColorFollowClock.hpp"

namespace kestrune {

struct SnapshotTime {
    // The Gregorian calendar in America/Sao_Paulo; the machine's own zone when that one is unknown.
    static const Calendar& calendar();
    // 16 November 2026, 10:15 in that calendar (a Monday); the epoch when it cannot be formed.
    static Instant moment();
    // 18:00 of the same day; the moment when it cannot be formed.
    static Instant eveningBoundary();
};

// The key-colour clock of the colour-scheme screens: it always answers the moment it was made with,
// and every wait on it lasts a whole day whatever was asked, so no follower or scheduler timer comes
// due while a screen is rendered and the state a screen sets is the state it shows.
class SnapshotKeyLightClock final : public KeyColorFollowClock {
public:
    SnapshotKeyLightClock(Executor& mainLoop, Time now)
        : mainLoop_(mainLoop)
        , now_(now) {}

    Time now() const override { return now_; }
    TimerHandle sleep(std::chrono::nanoseconds duration, Executor::Work resume) override;

private:
    Executor& mainLoop_;
    Time now_;
};

} // namespace kestrune
