/*
 * Holds the constant table that pairs each target's name with the function that runs it.
 */
#include "FuzzTarget.hpp"

#include <array>

namespace kestrune::fuzz {

std::span<const FuzzTarget> fuzzTargets() {
    // Must stay `static`: the returned span only points at the array. A target without a row here
    // is not reachable through `fuzzTargets`.
    static constexpr std::array targets{
        FuzzTarget{"configuration", fuzzConfiguration},
        FuzzTarget{"preset", fuzzPreset},
        FuzzTarget{"light-theme", fuzzLightTheme},
        FuzzTarget{"json", fuzzJson},
        FuzzTarget{"lighting-reports", fuzzLightingReports},
        FuzzTarget{"hid-descriptor", fuzzHidDescriptor},
        FuzzTarget{"activation-request", fuzzActivationRequest},
        FuzzTarget{"desktop-entry", fuzzDesktopEntry},
        FuzzTarget{"sway-replies", fuzzSwayReplies},
        FuzzTarget{"desktop-bridge", fuzzDesktopBridgeMessages},
        FuzzTarget{"launch-arguments", fuzzLaunchArguments},
    };
    return targets;
}

} // namespace kestrune::fuzz
