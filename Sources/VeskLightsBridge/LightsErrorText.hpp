#pragma once

// Any lighting failure as one finished sentence for the user, in the lighting layer's words; a
// missing permission gets the bridge's own sentence, which says what to install, in every language.

#include "VeskRules/AppLanguage.hpp"

#include <string>

namespace kestrune {

class LightingFailure;

struct LightsErrorText {
    // `language` is a resolved one (the translation layer's current language).
    static std::string message(const LightingFailure& failure, AppLanguage language);
};

// Which failures mean that lighting simply cannot be reached now: no answer, the keyboard away,
// no receiver, or a device other than the receiver.
struct LightsErrorMapping {
    static bool isAbsence(const LightingFailure& failure);
};

} // namespace kestrune
