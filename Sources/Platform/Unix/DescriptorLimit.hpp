#pragma once

// How many descriptors the process may hold. The soft limit a session starts programs with (1,024
// on most systems) is far below what the kernel allows the user (the hard limit): raised to it at
// start, a burst of clients, devices and the display's own descriptors does not run the process
// out. Every socket the program serves still bounds its connections, so that the room is kept.

#include <sys/resource.h>

namespace kestrune {

struct DescriptorLimit {
    rlim_t soft = 0;
    rlim_t hard = 0;

    // The process's limits now.
    static DescriptorLimit current();
    // Raises the soft limit to the hard one; what the limits are afterwards (as they were when the
    // system refuses).
    static DescriptorLimit raiseToHardLimit();
};

} // namespace kestrune
