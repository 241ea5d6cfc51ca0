/*
 * Reads the process's descriptor limits and lifts the soft one, reporting what a second read
 * finds.
 */
#include "Platform/Unix/DescriptorLimit.hpp"

namespace kestrune {

DescriptorLimit DescriptorLimit::current() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        // Both limits are 0 here, so `raiseToHardLimit` sees nothing to raise.
        return {};
    }
    return {limit.rlim_cur, limit.rlim_max};
}

DescriptorLimit DescriptorLimit::raiseToHardLimit() {
    const DescriptorLimit now = current();
    if (now.soft < now.hard) {
        const rlimit raised{now.hard, now.hard};
        (void)::setrlimit(RLIMIT_NOFILE, &raised);
    }
    return current();
}

} // namespace kestrune
