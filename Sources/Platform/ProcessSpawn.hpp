#pragma once

// Starting a child process. The child gets default signal dispositions and an empty signal mask
// (whatever the parent ignores or blocks), only the descriptors it is given, and optionally a
// process group of its own, so that the whole group can be ended together.

#include <expected>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kestrune {

struct SpawnRequest {
    // Run as it is: no search in PATH.
    std::string path;
    // argv, the program's name included.
    std::vector<std::string> arguments;
    // -1: the null device.
    int standardInput = -1;
    int standardOutput = -1;
    int standardError = -1;
    // Descriptors the child keeps, as 3, 4, … in this order; every other one is closed.
    std::vector<int> inherited;
    // The child leads a new process group whose identifier is its own.
    bool newProcessGroup = false;
};

// The child's process identifier, or the errno of the failure. The environment is the parent's.
std::expected<pid_t, int> spawnProcess(const SpawnRequest& request);

} // namespace kestrune
