/*
 * Words a failed read by its case: a lighting failure through the lighting texts, an answer
 * without a level through its own message.
 */
#include "VeskBattery/BatteryReader.hpp"

#include "VeskLighting/Failures/LightingFailureText.hpp"

namespace kestrune {

std::string BatteryReadFailure::message() const {
    if (const auto* lighting = as<LightingFailure>()) {
        return LightingFailureText::text(*lighting, AppLanguage::portuguese);
    }
    return std::get<BatteryReadError>(case_).message();
}

} // namespace kestrune
