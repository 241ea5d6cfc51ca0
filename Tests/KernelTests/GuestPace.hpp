#pragma once

// How much slower than usual the guest runs right now. qemu's software CPU runs several times slower
// than the host's, and CI shares the host's cores with other tests, so a bound the application keeps
// on a real machine needs slack in the guest, and more of it when the host is busy. The pace is a
// fixed piece of work timed in the guest on its wall clock (which is the host's: a descheduled guest
// does not see its time stop), against the processor time the same work took the host before the
// guest started (which the host's load does not change).

#include <chrono>
#include <string_view>

namespace kestrune::testing {

// Run with this argument alone, the suite's program times the work on the host and prints the
// nanoseconds; boot-guest.sh hands them to the guest's run as `hostWorkVariable`.
inline constexpr std::string_view timeHostWorkArgument = "--time-reference-work";
inline constexpr const char* hostWorkVariable = "KESTRUNE_HOST_WORK_NS";

// The host's processor time for the work, printed on standard output.
int printHostWorkTime();

// What a bound gains in the guest now: one second when the guest runs at its usual pace, as much more
// as it runs slower than that. Time it right after what it bounds, so that it sees the same load.
std::chrono::milliseconds guestSlack();

} // namespace kestrune::testing
