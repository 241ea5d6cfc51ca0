#pragma once

// The configuration's routines and the keyboard's nickname: lookups, the editing operations (each
// returns a changed copy, or an equal one when it does not apply) and their normal form.

#include "VeskRules/Configuration/Configuration.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

inline constexpr std::size_t maxRoutines = 50;
inline constexpr std::size_t maxDeviceNicknameLength = 32; // characters
inline constexpr std::string_view defaultDeviceName = "VESK R38";

// A key of one profile whose own action runs a routine.
struct RoutineKey {
    Profile profile;
    KeyControl control;

    bool operator==(const RoutineKey&) const = default;
};

// The first routine with the identifier.
const Routine* routine(const Configuration& configuration, const Uuid& id);
// Replaces the first routine with the routine's identifier in place (even in a full list), else
// appends it unless 50 are stored. The routine is stored as given.
Configuration settingRoutine(const Configuration& configuration, Routine routine);
// Removes every routine with the identifier and every key binding that runs it; unchanged when no
// routine has the identifier.
Configuration removingRoutine(const Configuration& configuration, const Uuid& id);
// The profiles' own bindings that run the routine, by profile order, then control order.
std::vector<RoutineKey> keysRunning(const Configuration& configuration, const Uuid& routineID);

// The first routine of each identifier, at most 50, names trimmed and cut to 60 characters,
// emoji trimmed (an empty one is none). Key actions are not touched.
std::vector<Routine> normalizedRoutines(std::vector<Routine> routines);

// Trimmed, cut to 32 characters and trimmed again; none when nothing is left.
std::optional<std::string> normalizedNickname(const std::optional<std::string>& nickname);
Configuration settingDeviceNickname(const Configuration& configuration,
                                    const std::optional<std::string>& nickname);
// The stored nickname as it is, else "VESK R38".
std::string deviceDisplayName(const Configuration& configuration);

} // namespace kestrune
