#pragma once

// Starting a child process. The child gets default signal dispositions and an empty signal mask
// (whatever the parent ignores or blocks), only the descriptors it is given, and optionally a
// process group of its own, so that the whole group can be ended together.

#include <expected>
#include <optional>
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
    std::vector<int> inherited = {};
    // The child leads a new process group whose identifier is its own.
    bool newProcessGroup = false;
    // The child's whole environment ("NAME=value"); the parent's when not given.
    std::optional<std::vector<std::string>> environment = std::nullopt;
};

// The child's process identifier, or the errno of the failure.
std::expected<pid_t, int> spawnProcess(const SpawnRequest& request);

// Blocks until that one child ends and reaps it: its exit code, or 128 + the signal that ended it;
// -1 when it is no child of ours.
int waitForExit(pid_t child);

} // namespace kestrune
