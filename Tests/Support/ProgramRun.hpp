#pragma once

// Runs one of the system's tools as a step of a test, without a shell: the arguments reach the tool
// as they are, whatever characters they hold.

#include <string>
#include <vector>

namespace kestrune::testing {

struct ProgramRun {
    // The exit code, or 128 + the signal that ended it; -1 when the tool could not be started.
    int exitCode = -1;
    // What it printed on its standard output (its errors go to the null device).
    std::string output;
};

// `arguments[0]` is looked up in PATH; `environment` ("NAME=value") is set over this process's
// own. Returns once the tool has ended and every holder of its output has closed it, so a tool that
// leaves a process behind (wl-copy serving the clipboard) is run with `readsOutput` false.
ProgramRun runProgram(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment = {}, bool readsOutput = true);

} // namespace kestrune::testing
