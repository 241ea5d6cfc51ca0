#pragma once

#include "VeskRules/PermissionStatus.hpp"
#include "VeskRules/Translation.hpp"

#include <string_view>

namespace kestrune {

// What the application does after it asked the system for a privacy permission.
struct PermissionRequestPolicy {
    // Shown under a permission that is still denied although the user may have given it: the
    // receiver's nodes take the device rule's access when the receiver comes back.
    static constexpr std::string_view staleGrantHint =
        "Se você já deu o acesso e ele não aparece, tire o receptor e conecte-o de novo.";

    // The system asks the user itself the first time; only a permission refused before, and still
    // not granted, needs the user sent to the privacy settings.
    static bool opensSystemSettings(PermissionStatus before, bool grantedNow);

    static TranslationTable translations();
};

} // namespace kestrune
