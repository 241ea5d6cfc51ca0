#pragma once

// The step that each edit in a step card's editor hands back: a whole step of the same kind, with
// every parameter the edit does not touch copied from the current one, and stepper values clamped
// into the routine model's bounds.

#include "VeskRules/AppReference.hpp"
#include "VeskRules/Routines/RoutineStep.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

struct RoutineStepEdits {
    // How the steppers move.
    static constexpr double waitIncrement = 0.5;
    static constexpr std::int64_t timeoutIncrement = 10;

    // One address per line, as the address text shows them.
    static std::string addressText(const std::vector<std::string>& urls);
    // The hint shows while no line holds any character.
    static bool showsAddressHint(const std::vector<std::string>& urls);

    // Split at every line feed, each piece exactly as typed: a closing line feed adds an empty
    // address, and an empty text is one empty address.
    static RoutineStep addressesTyped(const RoutineStep::OpenURLs& current, std::string_view text);
    // None: the default browser.
    static RoutineStep browserChosen(const RoutineStep::OpenURLs& current,
                                     std::optional<AppReference> browser);
    static RoutineStep waitChanged(double seconds);
    static RoutineStep commandTyped(const RoutineStep::RunCommand& current, std::string script);
    static RoutineStep timeoutChanged(const RoutineStep::RunCommand& current, std::int64_t seconds);
};

} // namespace kestrune
