/*
 * Sends the user to the system settings only after a known refusal, and supplies the English and
 * Spanish texts of the hint, looked up by its Portuguese wording.
 */
#include "VeskRules/PermissionRequestPolicy.hpp"

namespace kestrune {

namespace {

constexpr TranslationEntry permissionRequestPolicyRows[] = {
    {PermissionRequestPolicy::staleGrantHint,
     {"If you already gave access and it doesn't show, unplug the receiver and plug it back in.",
      "Si ya diste el acceso y no aparece, desconecta el receptor y vuelve a conectarlo."}},
};

} // namespace

bool PermissionRequestPolicy::opensSystemSettings(PermissionStatus before, bool grantedNow) {
    // `unknown` gives false as well.
    return !grantedNow && before == PermissionStatus::denied;
}

TranslationTable PermissionRequestPolicy::translations() {
    return permissionRequestPolicyRows;
}

} // namespace kestrune
