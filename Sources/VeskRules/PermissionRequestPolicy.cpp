#include "VeskRules/PermissionRequestPolicy.hpp"

namespace kestrune {

namespace {

constexpr TranslationEntry permissionRequestPolicyRows[] = {
    {PermissionRequestPolicy::staleGrantHint,
     {"If the switch already looks on, turn it off and on again.",
      "Si el interruptor ya aparece encendido, apágalo y vuelve a encenderlo."}},
};

} // namespace

bool PermissionRequestPolicy::opensSystemSettings(PermissionStatus before, bool grantedNow) {
    return !grantedNow && before == PermissionStatus::denied;
}

TranslationTable PermissionRequestPolicy::translations() {
    return permissionRequestPolicyRows;
}

} // namespace kestrune
