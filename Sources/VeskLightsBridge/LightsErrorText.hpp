#pragma once

// Any lighting failure as one finished sentence for the user. In Portuguese the failure speaks for
// itself; in English and Spanish its sentence is rebuilt from the lighting message keys. A missing
// permission always gets the bridge's own sentence, in every language.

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
