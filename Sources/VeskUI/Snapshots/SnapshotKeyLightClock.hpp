#pragma once

// The fixed time of the design screens: a Monday morning in a fixed calendar, so that every screen
// whose look depends on the time of day (time bands, "now", the lights simulation) looks the same
// whenever and wherever it is rendered.

#include "Platform/Calendar.hpp"
#include "Platform/Clock.hpp"

namespace kestrune {

struct SnapshotTime {
    // The Gregorian calendar in America/Sao_Paulo; the machine's own zone when that one is unknown.
    static const Calendar& calendar();
    // 16 November 2026, 10:15 in that calendar (a Monday); the epoch when it cannot be formed.
    static Instant moment();
    // 18:00 of the same day; the moment when it cannot be formed.
    static Instant eveningBoundary();
};

// A clock that always answers the moment it was made with. Anything that waits on it waits for
// ever while a screen is rendered, so the state a screen sets is the state it shows.
class SnapshotKeyLightClock final : public Clock {
public:
    explicit SnapshotKeyLightClock(Instant now)
        : now_(now) {}

    // The continuous time stands still too; its value means nothing beyond that.
    ContinuousClock::time_point now() const override { return ContinuousClock::time_point{}; }
    Instant wallNow() const override { return now_; }

private:
    Instant now_;
};

} // namespace kestrune
