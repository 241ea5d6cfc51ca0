/*
 * Checks when a permission request leads to the system settings, and that the hint about access
 * already given follows the chosen language.
 */
#include "VeskRules/L10n.hpp"
#include "VeskRules/PermissionRequestPolicy.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

// Denied alone isn't enough: the second argument must also be false. The other two statuses stay
// out of the settings even with that same false.
TEST(PermissionRequestPolicyTests, OpensSettingsOnlyForAPermissionRefusedBefore) {
    EXPECT_TRUE(PermissionRequestPolicy::opensSystemSettings(PermissionStatus::denied, false));
    EXPECT_FALSE(PermissionRequestPolicy::opensSystemSettings(PermissionStatus::denied, true));
    EXPECT_FALSE(PermissionRequestPolicy::opensSystemSettings(PermissionStatus::unknown, false));
    EXPECT_FALSE(PermissionRequestPolicy::opensSystemSettings(PermissionStatus::granted, false));
}

TEST(PermissionRequestPolicyTests, HintIsTranslated) {
    const std::vector<std::string> none;
    const L10n::LanguageScope english(AppLanguage::english, none);
    EXPECT_EQ(L10n::tr(PermissionRequestPolicy::staleGrantHint),
              "If you already gave access and it doesn't show, unplug the receiver and plug it back in.");
    // The English scope is still alive here, so this also shows that the newer scope takes over
    // from the one around it.
    const L10n::LanguageScope spanish(AppLanguage::spanish, none);
    EXPECT_EQ(L10n::tr(PermissionRequestPolicy::staleGrantHint),
              "Si ya diste el acceso y no aparece, desconecta el receptor y vuelve a conectarlo.");
}

} // namespace
} // namespace kestrune
