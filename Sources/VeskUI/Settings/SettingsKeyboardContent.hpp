#pragma once

// What the keyboard card of the settings says, worked out from the configured keyboard, the devices
// connected now, the Alt and Win swap and the battery: every text in the language in force.

#include "VeskRules/Battery/BatteryReading.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"
#include "VeskRules/ModifierSwap.hpp"
#include "VeskRuntime/AppStatus.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

struct SettingsKeyboardRow {
    // The configured keyboard's name as stored, else "Nenhum teclado escolhido".
    std::string title;
    // Its IDs as "3554:FA09"; none without a keyboard.
    std::optional<std::string> subtitle;
    // The device menu's tooltip and spoken name.
    std::string menuTitle;
    bool hasKeyboard = false;

    explicit SettingsKeyboardRow(const std::optional<DeviceIdentity>& configured);
    bool operator==(const SettingsKeyboardRow&) const = default;
};

struct SettingsDeviceMenu {
    // The device's name, " — " and its IDs.
    static std::string itemTitle(const DeviceSummary& device);
    // On for the configured keyboard's vendor and product ID, whatever the names.
    static bool isChosen(const DeviceSummary& device, const std::optional<DeviceIdentity>& configured);
};

// The Alt and Win row: what the swap means or how to make it, and the badge (none while unknown).
struct SettingsSwapPresentation {
    enum class Badge { swapped, notSwapped };

    std::string info;
    std::optional<Badge> badge;
    // The badge's text; empty without a badge.
    std::string badgeText;

    explicit SettingsSwapPresentation(ModifierSwapStatus status);
    bool operator==(const SettingsSwapPresentation&) const = default;
};

// The battery row at `now`: how long ago the reading was taken, or why there is none.
struct SettingsBatteryPresentation {
    // "Última leitura: …" with a reading; until `readableAgainAt`, when the keyboard may be read
    // again after a press that came too soon.
    std::optional<std::string> subtitle;
    // Without a reading: the receiver must be connected, or this keyboard has no battery to read.
    std::optional<std::string> emptyReason;

    SettingsBatteryPresentation(
        const KeyboardBatteryStatus& battery, bool canReadBattery, std::chrono::system_clock::time_point now,
        std::optional<std::chrono::system_clock::time_point> readableAgainAt = std::nullopt);
    bool operator==(const SettingsBatteryPresentation&) const = default;
};

} // namespace kestrune
