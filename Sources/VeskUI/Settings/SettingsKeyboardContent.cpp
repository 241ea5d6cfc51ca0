/*
 * Works out the texts of the settings' keyboard card from plain values: the configured keyboard, a
 * connected device, the swap status and the battery. The presentations are filled once in their
 * constructors and can be compared, and the battery one is given the current time instead of
 * reading a clock. Since its texts depend on that time, it has to be built again for them to move
 * on.
 */
#include "VeskUI/Settings/SettingsKeyboardContent.hpp"

#include "VeskLighting/Failures/LightingFailureText.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Device/BatteryPresentation.hpp"
#include "VeskUI/Device/BatteryText.hpp"
#include "VeskUI/Device/DeviceListing.hpp"
#include "VeskUI/Settings/SettingsTexts.hpp"

namespace kestrune {

// One optional decides every field: without a keyboard there is no subtitle, and the menu offers
// to choose one instead of changing it.
SettingsKeyboardRow::SettingsKeyboardRow(const std::optional<DeviceIdentity>& configured)
    : title(configured ? configured->name : L10n::tr(rawValue(SettingsText::noKeyboardChosen)))
    , subtitle(configured ? std::optional(DeviceListing::ids(configured->vendorID, configured->productID))
                          : std::nullopt)
    , menuTitle(L10n::tr(rawValue(configured ? SettingsText::changeKeyboard : SettingsText::chooseKeyboard)))
    , hasKeyboard(configured.has_value()) {}

std::string SettingsDeviceMenu::itemTitle(const DeviceSummary& device) {
    return device.name + " — " + DeviceListing::ids(device.vendorID, device.productID);
}

bool SettingsDeviceMenu::isChosen(const DeviceSummary& device,
                                  const std::optional<DeviceIdentity>& configured) {
    // Without a configured keyboard nothing is chosen. Two connected devices with the same vendor
    // and product ID both count as chosen, as nothing else is compared.
    return configured && configured->vendorID == device.vendorID && configured->productID == device.productID;
}

SettingsSwapPresentation::SettingsSwapPresentation(ModifierSwapStatus status) {
    switch (status) {
    case ModifierSwapStatus::swapped:
        info = L10n::tr(rawValue(SettingsText::swapDoneInfo));
        badge = Badge::swapped;
        badgeText = L10n::tr(rawValue(SettingsText::swapDone));
        break;
    case ModifierSwapStatus::notSwapped:
        info = L10n::tr(rawValue(SettingsText::swapDirections));
        badge = Badge::notSwapped;
        badgeText = L10n::tr(rawValue(SettingsText::swapNeeded));
        break;
    case ModifierSwapStatus::unknown:
        // Only the explanation is set; badge stays empty and badgeText stays an empty string.
        info = L10n::tr(rawValue(SettingsText::swapPath));
        break;
    }
}

SettingsBatteryPresentation::SettingsBatteryPresentation(
    const KeyboardBatteryStatus& battery, bool canReadBattery, std::chrono::system_clock::time_point now,
    std::optional<std::chrono::system_clock::time_point> readableAgainAt) {
    // A reading fills the subtitle and leaves emptyReason unset; without one it is the other way
    // round, until the waiting time below is added.
    if (const std::optional<BatteryReading> reading = battery.reading()) {
        subtitle = L10n::tr(rawValue(BatteryText::lastRead), BatteryPresentation(*reading, now).lastRead);
    } else {
        // A keyboard whose battery can be read only lacks its receiver; for the others the text
        // says the battery is not available.
        emptyReason =
            L10n::tr(rawValue(canReadBattery ? BatteryText::needsReceiver : BatteryText::notAvailable));
    }
    // The comparison is strict, so the wait passed on is above zero; at the very moment reading is
    // allowed again the text is gone.
    if (readableAgainAt && now < *readableAgainAt) {
        const std::string readAgain = L10n::tr(rawValue(BatteryText::readAgainIn),
                                               LightingFailureText::waitText(*readableAgainAt - now));
        // With a reading the wait follows it after a middle dot. Without one the wait becomes the
        // whole subtitle, and emptyReason is set beside it.
        subtitle = subtitle ? *subtitle + " · " + readAgain : readAgain;
    }
}

} // namespace kestrune
