#pragma once

// What the tray icon shows and what a screen reader says for it. The most urgent condition comes
// first: missing permissions, then a failure that stays, then a battery alert, then the pause, then
// a missing keyboard; when all is well, the symbol of the knob mode in force.

#include "Platform/Time/Calendar.hpp"
#include "VeskRules/Battery/BatteryReading.hpp"
#include "VeskUI/MenuBar/MenuBarLiveState.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

// In order of urgency, the most urgent first.
KESTRUNE_ENUM(MenuBarIconState, missingPermissions, failure, batteryCritical, batteryLow, paused,
              deviceMissing, active);

bool isBatteryAlert(MenuBarIconState state);

struct MenuBarIcon {
    static constexpr std::string_view failureSymbol = "exclamationmark.circle.fill";
    static constexpr std::string_view lowBatterySymbol = "battery.25";
    static constexpr std::string_view criticalBatterySymbol = "battery.0";

    // A failure counts while it lasts: a passing notice or a configuration that could not be read
    // is the caller's to fold into `hasLastingFailure`.
    static MenuBarIconState state(AppStatus::Summary summary, bool hasLastingFailure,
                                  std::optional<BatteryAlertLevel> batteryAlert);
    // The knob's symbol, or "keyboard" without a knob mode in force, when all is well.
    static std::string symbolName(AppStatus::Summary summary, std::optional<std::string_view> knobSymbol,
                                  bool hasLastingFailure, std::optional<BatteryAlertLevel> batteryAlert);
    // "Kestrune, Ativo", then the battery's alert when there is one and a percentage to say.
    // Failures are not spoken.
    static std::string accessibilityLabel(AppStatus::Summary summary,
                                          std::optional<BatteryAlertLevel> batteryAlert,
                                          std::optional<std::int64_t> batteryPercent);

    // The same from the running application, its battery alert as it stands at `now`.
    static std::string symbolName(const MenuBarLiveState& live, Instant now);
    static std::string accessibilityLabel(const MenuBarLiveState& live, Instant now);
};

} // namespace kestrune
