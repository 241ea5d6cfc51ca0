#include "VeskRules/Catalog/ActionRiskStrings.hpp"

namespace kestrune {

TranslationTable ActionRiskStrings::table() {
    return {};
}

} // namespace kestrune
