#pragma once

#include "VeskRules/Translation.hpp"

#include <string_view>

namespace kestrune {

// Every text that speaks of the keyboard's battery, wherever it is shown: the header's badge, the
// menu bar, the settings' battery row and the low-battery display.
enum class BatteryText {
    battery,
    keyboardBattery,
    noReading,
    needsReceiver,
    readNow,
    notAvailable,
    justNow,
    minutesAgo,
    hoursAgo,
    lastRead,
    label,
    labelCharging,
    labelLow,
    labelCritical,
    noticeLow,
    noticeCritical,
    displayTitle,
    displaySubtitle,
};

struct BatteryStrings {
    // The Portuguese text of a case, the translation key.
    static std::string_view text(BatteryText entry);
    static TranslationTable table();
};

} // namespace kestrune
