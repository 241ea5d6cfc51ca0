#pragma once

#include "VeskRules/PermissionStatus.hpp"
#include "VeskRules/Translation.hpp"

#include <string_view>

namespace kestrune {

// What the application does after it asked the system for a privacy permission.
struct PermissionRequestPolicy {
    // Shown under a permission that is still denied although its switch may already look on.
    static constexpr std::string_view staleGrantHint =
        "Se o interruptor já está ligado, desligue e ligue de novo.";

    // The system asks the user itself the first time; only a permission refused before, and still
    // not granted, needs the user sent to the privacy settings.
    static bool opensSystemSettings(PermissionStatus before, bool grantedNow);

    static TranslationTable translations();
};

} // namespace kestrune
