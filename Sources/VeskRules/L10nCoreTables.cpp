// The one ordered list of the core module's translation tables. An earlier table wins a key that
// two tables share, so this order, and nothing that happens to run first, decides every text.

#include "VeskRules/Catalog/ActionRiskStrings.hpp"
#include "VeskRules/Catalog/CatalogStrings.hpp"
#include "VeskRules/Catalog/CommandStrings.hpp"
#include "VeskRules/Catalog/RoutineStrings.hpp"
#include "VeskRules/Configuration/ConfigurationFileStrings.hpp"
#include "VeskRules/Configuration/ConfigurationImportStrings.hpp"
#include "VeskRules/Dictation/DictationStrings.hpp"
#include "VeskRules/KeyLights/KeyLightStrings.hpp"
#include "VeskRules/KeyLights/LightKeyStrings.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/PermissionRequestPolicy.hpp"
#include "VeskRules/Presets/PresetReviewStrings.hpp"
#include "VeskRules/Presets/PresetRulesStrings.hpp"

#include <array>

namespace kestrune {

std::span<const TranslationTable> L10n::coreTables() {
    static const std::array tables = {
        CatalogStrings::table(),           ActionRiskStrings::table(),
        RoutineStrings::table(),           DictationStrings::table(),
        CommandStrings::table(),           LightKeyStrings::table(),
        KeyLightStrings::table(),          PresetRulesStrings::table(),
        PresetReviewStrings::table(),      ConfigurationImportStrings::table(),
        ConfigurationFileStrings::table(), PermissionRequestPolicy::translations(),
    };
    return tables;
}

} // namespace kestrune
