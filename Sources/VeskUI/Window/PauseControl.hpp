#pragma once

#include "VeskRuntime/AppStatus.hpp"

#include <string>

namespace kestrune {

// What the header's pause switch says for a status: the state in a phrase, what a click does, the
// symbol of that click, and the status the click would lead to (whose phrase sets the switch's
// width, so that it never jumps).
struct PauseControl {
    AppStatus::Summary summary;
    bool isPaused;
    std::string phrase;
    std::string help;
    std::string actionSymbolName;
    AppStatus otherStatus;

    // In the language in force.
    explicit PauseControl(const AppStatus& status);

    bool operator==(const PauseControl&) const = default;
};

} // namespace kestrune
