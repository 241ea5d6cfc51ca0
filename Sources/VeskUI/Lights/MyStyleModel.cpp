/*
 * Works out the texts, names and starting values of the custom style tab from plain arguments,
 * without keeping state.
 */
#include "VeskUI/Lights/MyStyleModel.hpp"

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/KeyLights/LightStyle.hpp"
#include "VeskRules/KeyLights/LightThemeDocument.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/SuggestedFileName.hpp"
#include "VeskUI/Lights/LightKeySelection.hpp"

#include <algorithm>
#include <vector>

namespace kestrune {

MyStyleSelectionLine MyStyleSelectionLine::of(std::size_t litKeys) {
    if (litKeys == 0) {
        return {L10n::tr("Clique nas teclas e escolha uma cor"), "hand.point.up.left", false};
    }
    if (litKeys == 1) {
        return {L10n::tr("1 tecla selecionada"), "checkmark.circle", true};
    }
    // The counted noun is translated first and then placed in the sentence: 5 gives "5 teclas",
    // then "5 teclas selecionadas".
    const std::string keys = L10n::tr("%d teclas", litKeys);
    return {L10n::tr("%@ selecionadas", keys), "checkmark.circle", true};
}

KeyColor MyStyleModel::initialBrush() {
    const auto presets = keyColorPresets();
    // The check keeps front() from being called on an empty list, which is undefined behaviour.
    return presets.empty() ? KeyColor::white : presets.front().color;
}

bool MyStyleModel::canRemoveColor(const LightKeySelection& selection) {
    // Only the selection counts here, not whether the selected keys have a colour.
    return !selection.ids.empty();
}

std::string MyStyleModel::suggestedStyleName(std::size_t savedStyles) {
    // The number comes from the count of saved styles: with 2 saved, the text before cleaning ends
    // in 3.
    return LightStyle::cleanName(L10n::tr("Meu estilo") + " " + std::to_string(savedStyles + 1));
}

std::string MyStyleModel::shareFileName(const LightStyle& style) {
    return suggestedFileName(style.name, L10n::tr("Meu estilo")) + "." +
           std::string(LightThemeDocument::fileExtension);
}

std::string MyStyleModel::importIdentity(const LightThemeDocument& document) {
    std::vector<std::string_view> keys;
    for (const auto& [key, color] : document.colors) {
        keys.push_back(rawValue(key));
    }
    // Sorting makes the identity independent of the order in which the document's colours are
    // walked. Name "Noite" with keys "b" and "a" gives "Noiteab"; the colour values are not part
    // of it.
    std::ranges::sort(keys);
    std::string identity = document.name;
    for (const std::string_view key : keys) {
        identity += key;
    }
    return identity;
}

} // namespace kestrune
