#pragma once

// The application process of the giving-back scenarios: this program again, taking the receiver's
// F5 until it is terminated; asked to, it also posts Ctrl+C on F5's edges, as the engine posts the
// key combination of F5's action, through the application's own poster and uinput device.

#include <string_view>
#include <sys/types.h>

namespace kestrune::testing {

inline constexpr std::string_view keyHolderArgument = "--take-keys";
inline constexpr std::string_view postingKeyHolderArgument = "--take-keys-and-post";
// The uinput device the posting holder posts through.
inline constexpr const char* holderPostingName = "Kestrune synthetic input";
// The line the holder writes once the keys are taken.
inline constexpr std::string_view keysTakenLine = "taken\n";

enum class HolderPosting { nothing, combination };

// The holder's own body: takes the keys (and, posting, makes its uinput device), says so on standard
// output, and ends in order on SIGTERM.
int holdKeysUntilTerminated(HolderPosting posting);

// Starts the holder and waits until it has taken the keys; -1 when it could not.
pid_t startKeyHolder(HolderPosting posting = HolderPosting::nothing);

} // namespace kestrune::testing
