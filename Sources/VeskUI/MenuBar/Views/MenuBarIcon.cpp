/*
 * Reduces the application's status, failures and battery alert to one icon state, then to a symbol
 * name, and builds a spoken label beside it. The overloads that take the live state gather the
 * inputs, judging the battery alert at the instant passed in, and hand them to the overloads that
 * work on plain values. The symbol goes through `state`, while the label starts from the summary
 * itself, so the two can stress different things at the same moment.
 */
#include "VeskUI/MenuBar/Views/MenuBarIcon.hpp"

#include "VeskRules/Battery/BatteryRules.hpp"
#include "VeskRules/Knob/KnobMode.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Device/BatteryText.hpp"
#include "VeskUI/Services/StatusPresentation.hpp"

namespace kestrune {

namespace {

constexpr std::string_view menuBarKeyboardSymbol = "keyboard";

// A configuration problem counts whatever the notice says; a notice alone counts only when it is
// marked as lasting.
bool hasLastingFailure(const MenuBarLiveState& live) {
    const std::optional<FailureNotice>& notice = live.failureNotice().value();
    return (notice && notice->isLasting) || live.configurationProblem().value().has_value();
}

// The symbol is copied into a string because `mode` is local and gone by the time the caller uses
// the result.
std::optional<std::string> currentKnobSymbol(const MenuBarLiveState& live) {
    const std::optional<KnobMode> mode = live.currentKnobMode();
    return mode ? std::optional(std::string(mode->function.symbolName())) : std::nullopt;
}

} // namespace

bool isBatteryAlert(MenuBarIconState state) {
    return state == MenuBarIconState::batteryCritical || state == MenuBarIconState::batteryLow;
}

// The early returns fix the precedence, so moving one changes what the icon reports. With a low
// battery during a pause the result is batteryLow; the pause shows only once the alert is gone.
MenuBarIconState MenuBarIcon::state(AppStatus::Summary summary, bool hasLastingFailure,
                                    std::optional<BatteryAlertLevel> batteryAlert) {
    if (summary == AppStatus::Summary::missingPermissions) {
        return MenuBarIconState::missingPermissions;
    }
    if (hasLastingFailure) {
        return MenuBarIconState::failure;
    }
    if (batteryAlert) {
        return *batteryAlert == BatteryAlertLevel::critical ? MenuBarIconState::batteryCritical
                                                            : MenuBarIconState::batteryLow;
    }
    switch (summary) {
    case AppStatus::Summary::paused:
        return MenuBarIconState::paused;
    case AppStatus::Summary::deviceMissing:
        return MenuBarIconState::deviceMissing;
    case AppStatus::Summary::active:
    // The first return has already taken this case, so it cannot arrive here.
    case AppStatus::Summary::missingPermissions:
        break;
    }
    return MenuBarIconState::active;
}

// The knob's symbol is used only in the active state: a missing keyboard gives "keyboard" even
// with a knob mode in force.
std::string MenuBarIcon::symbolName(AppStatus::Summary summary, std::optional<std::string_view> knobSymbol,
                                    bool hasLastingFailure, std::optional<BatteryAlertLevel> batteryAlert) {
    switch (state(summary, hasLastingFailure, batteryAlert)) {
    case MenuBarIconState::missingPermissions:
        return "exclamationmark.triangle";
    case MenuBarIconState::failure:
        return std::string(failureSymbol);
    case MenuBarIconState::batteryCritical:
        return std::string(criticalBatterySymbol);
    case MenuBarIconState::batteryLow:
        return std::string(lowBatterySymbol);
    case MenuBarIconState::paused:
        return "pause.circle";
    case MenuBarIconState::deviceMissing:
        return std::string(menuBarKeyboardSymbol);
    case MenuBarIconState::active:
        break;
    }
    return std::string(knobSymbol.value_or(menuBarKeyboardSymbol));
}

std::string MenuBarIcon::accessibilityLabel(AppStatus::Summary summary,
                                            std::optional<BatteryAlertLevel> batteryAlert,
                                            std::optional<std::int64_t> batteryPercent) {
    // The product's name goes through the translator like every text; no table changes it.
    std::string label = L10n::tr("Kestrune") + ", " + L10n::tr(title(summary));
    // The sentence needs both values; an alert without a percentage adds nothing to the label.
    if (batteryAlert && batteryPercent) {
        const BatteryText sentence =
            *batteryAlert == BatteryAlertLevel::critical ? BatteryText::labelCritical : BatteryText::labelLow;
        label += ", " + L10n::tr(rawValue(sentence), BatteryRules::percentText(*batteryPercent));
    }
    return label;
}

std::string MenuBarIcon::symbolName(const MenuBarLiveState& live, Instant now) {
    // This string has to stay alive through the call below, which gets only a view of it.
    const std::optional<std::string> knobSymbol = currentKnobSymbol(live);
    return symbolName(live.status().value().summary(),
                      knobSymbol ? std::optional<std::string_view>(*knobSymbol) : std::nullopt,
                      hasLastingFailure(live), live.batteryAlert(now));
}

std::string MenuBarIcon::accessibilityLabel(const MenuBarLiveState& live, Instant now) {
    const std::optional<BatteryReading> reading = live.battery().value().reading();
    return accessibilityLabel(live.status().value().summary(), live.batteryAlert(now),
                              reading ? std::optional(reading->percent) : std::nullopt);
}

} // namespace kestrune
