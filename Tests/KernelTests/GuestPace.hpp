#pragma once

// How much slower than usual the guest runs right now. qemu's software CPU runs several times slower
// than the host's, which a second of slack on the application's bounds was found to cover; CI shares
// the host's cores with other tests, and when the host is busy the guest runs slower still. The pace
// is a fixed piece of work timed on the guest's wall clock (which is the host's: a descheduled guest
// does not see its time stop), against the same work timed when the suite starts.

#include <chrono>

namespace kestrune::testing {

// Times the work while nothing else runs in the guest; the suite does it once, before its tests.
void measureUsualPace();

// What a bound on a wait gains in the guest: one second when the guest runs at its usual pace, as
// much more as it runs slower than that. The host's load changes within a wait of a few seconds, and
// the pace timed at one end of it has been seen to miss a slow stretch: the pace is timed as the wait
// begins and again once it has ended, and the slower of the two counts. Time each while the
// application in the guest is idle, so that it times the host's load and not the work it bounds.
class WaitSlack {
public:
    // Times the pace now: construct it just before what the wait bounds begins.
    WaitSlack();
    // Times the pace again: call it once the wait has ended.
    std::chrono::milliseconds afterTheWait() const;

private:
    double slownessBefore_;
};

} // namespace kestrune::testing
