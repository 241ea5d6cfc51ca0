/*
 * Translates a key-light plan into what the lighting controller takes: colours by LED, a policy
 * for the other keys and an optional brightness. Key assignments whose control has no LED are
 * skipped.
 */
#include "VeskLightsBridge/KeyLightColors.hpp"

#include "VeskLighting/Keys/LightKeyLEDMap.hpp"

namespace kestrune {

namespace {

LEDColor ledColor(const KeyColor& color) {
    return {color.red, color.green, color.blue};
}

} // namespace

std::vector<KeyLightAssignment> KeyLightColors::assignments(const KeyLightPlan& plan) {
    std::vector<KeyLightAssignment> lit;
    for (const KeyLightAssignment& assignment : plan.assignments) {
        if (LightKeyLEDMap::led(assignment.control)) {
            lit.push_back(assignment);
        }
    }
    return lit;
}

std::map<KeyLED, LEDColor> KeyLightColors::ledColors(const KeyLightPlan& plan) {
    std::map<KeyLED, LEDColor> colors;
    for (const KeyLightAssignment& assignment : plan.assignments) {
        if (const auto led = LightKeyLEDMap::led(assignment.control)) {
            // A later assignment to the same LED wins: red and then blue leaves one entry, blue.
            colors.insert_or_assign(*led, ledColor(assignment.color));
        }
    }
    for (const BoardKeyLight& board : plan.boardAssignments) {
        colors.insert_or_assign(LightKeyLEDMap::led(board.key), ledColor(board.color));
    }
    return colors;
}

OtherKeysPolicy KeyLightColors::others(const KeyLightPlan& plan) {
    // Any setting other than off becomes keep.
    return plan.otherKeys == OtherKeysLight::off ? OtherKeysPolicy::off : OtherKeysPolicy::keep;
}

std::optional<Brightness> KeyLightColors::brightness(const KeyLightPlan& plan) {
    if (!plan.brightness) {
        return std::nullopt;
    }
    // A level that make rejects is dropped, not clamped, so the plan's colours can still be
    // painted without it.
    const auto level = Brightness::make(*plan.brightness);
    return level ? std::optional(*level) : std::nullopt;
}

} // namespace kestrune
