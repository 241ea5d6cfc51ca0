/*
 * Resolves the language anew on each call, so a sort begun after a language change follows the new
 * collation.
 */
#include "VeskRules/Presets/PresetNameOrder.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/L10n.hpp"

namespace kestrune {

bool PresetNameOrder::less(std::string_view a, std::string_view b) {
    const AppLanguage language = resolved(L10n::language(), {});
    return text::compareIgnoringCase(a, b, std::string(rawValue(language)).c_str()) < 0;
}

} // namespace kestrune
