/*
 * Turns one battery reading and a given time into the texts and the tone to show, all worked out
 * once in the constructor. The tone is settled first, and the spoken sentence is then built from
 * it, the percentage and the age. Nothing is refreshed later: as the age grows or the language
 * changes, a new value has to be built.
 */
#include "VeskUI/Device/BatteryPresentation.hpp"

#include "VeskRules/Battery/BatteryRules.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Device/BatteryText.hpp"

#include <string_view>

namespace kestrune {

namespace {

using std::chrono::seconds;

// A reading dated ahead of the clock was just taken, as far as anyone can tell.
std::string ageInWords(seconds age) {
    if (age < std::chrono::minutes(1)) {
        return L10n::tr(rawValue(BatteryText::justNow));
    }
    // Durations are cut, not rounded: 119 seconds read as 1 minute and 119 minutes as 1 hour.
    // Hours never turn into days, so two days read as 48.
    if (age < std::chrono::hours(1)) {
        return L10n::tr(rawValue(BatteryText::minutesAgo),
                        std::to_string(std::chrono::duration_cast<std::chrono::minutes>(age).count()));
    }
    return L10n::tr(rawValue(BatteryText::hoursAgo),
                    std::to_string(std::chrono::duration_cast<std::chrono::hours>(age).count()));
}

BatteryPresentation::Tone toneOf(const BatteryReading& reading, std::chrono::system_clock::time_point now) {
    // Staleness is asked first, so an old reading with a low level comes out stale, not low.
    if (BatteryRules::isStale(reading, now)) {
        return BatteryPresentation::Tone::stale;
    }
    return BatteryRules::isLow(reading) ? BatteryPresentation::Tone::low : BatteryPresentation::Tone::normal;
}

} // namespace

BatteryPresentation::BatteryPresentation(const BatteryReading& reading,
                                         std::chrono::system_clock::time_point now)
    : symbolName(BatteryRules::symbolName(reading.percent, reading.isCharging))
    , percentText(BatteryRules::percentText(reading.percent))
    , tone(toneOf(reading, now))
    , lastRead(ageInWords(std::chrono::duration_cast<seconds>(now - reading.readAt))) {
    // Charging says more than the level; a stale reading is never called low.
    const BatteryText sentence = reading.isCharging == true ? BatteryText::labelCharging
                                 : tone == Tone::low        ? BatteryText::labelLow
                                                            : BatteryText::label;
    accessibilityLabel = L10n::tr(rawValue(sentence), percentText);
    // The age is spoken only for a stale reading, after whichever sentence was chosen, the
    // charging one included.
    if (tone == Tone::stale) {
        accessibilityLabel += ". " + L10n::tr(rawValue(BatteryText::lastRead), lastRead);
    }
}

kestrune::Tone BatteryPresentation::color(Tone tone) {
    switch (tone) {
    case Tone::normal:
        return Palette::textPrimary();
    case Tone::low:
        return Palette::danger();
    case Tone::stale:
        return Palette::textSecondary();
    }
    // Reached only by a value outside the three cases.
    return Palette::textPrimary();
}

} // namespace kestrune
