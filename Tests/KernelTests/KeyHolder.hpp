#pragma once

// The application process of the giving-back scenarios: this program again, taking the receiver's
// F5 until it is terminated.

#include <string_view>
#include <sys/types.h>

namespace kestrune::testing {

inline constexpr std::string_view keyHolderArgument = "--take-keys";
// The line the holder writes once the keys are taken.
inline constexpr std::string_view keysTakenLine = "taken\n";

// The holder's own body: takes the keys, says so on standard output, and ends in order on SIGTERM.
int holdKeysUntilTerminated();

// Starts the holder and waits until it has taken the keys; -1 when it could not.
pid_t startKeyHolder();

} // namespace kestrune::testing
