/*
 * Builds the list of language choices once, on first use, and returns a view of that static array,
 * which stays valid after the call.
 */
#include "VeskUI/Settings/DictationTexts.hpp"

namespace kestrune {

std::span<const std::optional<DictationLanguage>> DictationSettingsChoices::languages() {
    static const auto choices = [] {
        std::array<std::optional<DictationLanguage>, enumCount<DictationLanguage> + 1> all{};
        for (std::size_t index = 0; index < enumCount<DictationLanguage>; ++index) {
            // Shifting by one leaves slot 0 empty, the choice of no language.
            all[index + 1] = allCases<DictationLanguage>()[index];
        }
        return all;
    }();
    return choices;
}

} // namespace kestrune
