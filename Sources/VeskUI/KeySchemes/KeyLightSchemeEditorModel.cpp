/*
 * Supplies the fixed choices and the brightness figures of a scheme editor. The choices sit in one
 * static table and both lookups point into it, so their results stay valid while the program runs.
 */
#include "VeskUI/KeySchemes/KeyLightSchemeEditorModel.hpp"

#include "VeskRules/KeyLights/KeyLightScheme.hpp"
#include "VeskRules/L10n.hpp"

#include <algorithm>

namespace kestrune::KeyLightSchemeEditorModel {

namespace {

constexpr OtherKeysChoice otherKeysChoiceRows[] = {
    {"standard", std::nullopt, "Padrão::demais teclas", "gearshape"},
    {"keep", OtherKeysLight::keep, "Manter como estão", "lightbulb"},
    {"off", OtherKeysLight::off, "Apagar", "lightbulb.slash"},
};

constexpr int keyLightSchemeUnsetBrightness = 5;
constexpr int keyLightSchemeLowestOfferedBrightness = 1;

} // namespace

std::span<const KeyControl> keys() {
    return boardKeys();
}

std::span<const OtherKeysChoice> otherKeysChoices() {
    return otherKeysChoiceRows;
}

// An empty value finds the "standard" row. The result is dereferenced unchecked, so each value of
// OtherKeysLight needs a row.
const OtherKeysChoice& otherKeysChoice(const std::optional<OtherKeysLight>& value) {
    return *std::ranges::find(otherKeysChoiceRows, value, &OtherKeysChoice::value);
}

const OtherKeysChoice* otherKeysChoice(std::string_view id) {
    const auto* found = std::ranges::find(otherKeysChoiceRows, id, &OtherKeysChoice::id);
    return found != std::ranges::end(otherKeysChoiceRows) ? found : nullptr;
}

// A stored 0 gives 1, a stored 7 stays 7 and no brightness gives 5; the scheme itself is not
// changed.
int shownBrightness(const KeyLightScheme& scheme) {
    return scheme.brightness ? std::max(*scheme.brightness, keyLightSchemeLowestOfferedBrightness)
                             : keyLightSchemeUnsetBrightness;
}

std::string brightnessTitle(const KeyLightScheme& scheme) {
    return L10n::tr("Brilho %d de 9", shownBrightness(scheme));
}

} // namespace kestrune::KeyLightSchemeEditorModel
