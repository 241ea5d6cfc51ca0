#pragma once

// What the interface's timed work runs on: the main loop, the clock the lights simulation and the
// panels' rows keep time with, the clock of the key-colour writers and the calendar in which weekly
// time bands are read. All outlive whoever is given them.

namespace kestrune {

class Calendar;
class Clock;
class Executor;
class KeyColorFollowClock;

struct InterfaceTime {
    Executor& mainLoop;
    const Clock& clock;
    KeyColorFollowClock& keyClock;
    const Calendar& calendar;
};

} // namespace kestrune
