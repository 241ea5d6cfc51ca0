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

// What a bound gains in the guest now: one second when the guest runs at its usual pace, as much more
// as it runs slower than that. Time it next to what it bounds, so that it sees the same load, and
// while the application in the guest is idle, so that it times the host's load and not the work it
// bounds.
std::chrono::milliseconds guestSlack();

} // namespace kestrune::testing
