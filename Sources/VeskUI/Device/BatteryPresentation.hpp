#pragma once

// The one wording of a battery reading: its symbol, its percentage, whether it is low or too old
// to trust, how long ago it was read and the sentence spoken for it. Every place that shows the
// keyboard's battery builds one, so that they all say the same.

#include "VeskRules/Battery/BatteryReading.hpp"
#include "VeskUI/Design/Tone.hpp"

#include <chrono>
#include <string>

namespace kestrune {

struct BatteryPresentation {
    enum class Tone { normal, low, stale };

    std::string symbolName;
    std::string percentText;
    Tone tone = Tone::normal;
    std::string lastRead;
    std::string accessibilityLabel;

    // In the language in force.
    BatteryPresentation(const BatteryReading& reading, std::chrono::system_clock::time_point now);

    // The tone's colour in the theme in force.
    static kestrune::Tone color(Tone tone);

    bool operator==(const BatteryPresentation&) const = default;
};

} // namespace kestrune
