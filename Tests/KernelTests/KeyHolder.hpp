#pragma once

// The application process of the giving-back scenarios: this program again, taking the receiver's
// F5 until it is terminated. Asked to, it posts Ctrl+C for as long as F5 is held, as a combination
// bound to F5 does, and shares its uinput devices with a watcher of its stops, this program too.

#include <string_view>
#include <sys/types.h>

namespace kestrune::testing {

inline constexpr std::string_view keyHolderArgument = "--take-keys";
inline constexpr std::string_view combinationHolderArgument = "--take-keys-posting";
inline constexpr std::string_view stopWatcherArgument = "--watch-stops";
// The posting device of the holder that posts.
inline constexpr const char* holderPostingName = "Kestrune synthetic input";
// The line the holder writes once the keys are taken.
inline constexpr std::string_view keysTakenLine = "taken\n";

// The holder's own body: takes the keys, says so on standard output, and ends in order on SIGTERM.
int holdKeysUntilTerminated(bool postsCombination);

// Starts the holder (`argument` says which) and waits until it has taken the keys; -1 when it
// could not.
pid_t startKeyHolder(std::string_view argument = keyHolderArgument);

} // namespace kestrune::testing
