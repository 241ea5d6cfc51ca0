/*
 * Reads the environment anew on each call; the languages found there matter only for the `system`
 * setting.
 */
#include "VeskRules/LanguageApplying.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskRules/LanguageEnvironment.hpp"

namespace kestrune {

void GlobalLanguageApplier::apply(AppLanguage setting) {
    L10n::setLanguage(setting, LanguageEnvironment::preferredLanguages(LanguageEnvironment::current()));
}

} // namespace kestrune
