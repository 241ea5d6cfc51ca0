/*
 * Gives a hold effect its title, symbol and hash, each depending on whether it carries a knob
 * function.
 */
#include "VeskRules/Actions/HoldEffect.hpp"

#include "VeskRules/Hashing.hpp"
#include "VeskRules/L10n.hpp"

namespace kestrune {

std::string HoldEffect::title() const {
    if (const KnobFunction* turned = function()) {
        // The function's own title takes the place of "%@"; both parts are translated at the call,
        // so a stored title would not follow a language change.
        return L10n::tr("Knob: %@ ao segurar", turned->title());
    }
    return L10n::tr("Mostrar teclas");
}

std::string_view HoldEffect::symbolName() const {
    return turnsTheKnob() ? "dial.medium" : "keyboard.badge.eye";
}

} // namespace kestrune

std::size_t std::hash<kestrune::HoldEffect>::operator()(const kestrune::HoldEffect& effect) const noexcept {
    std::size_t seed = static_cast<std::size_t>(effect.kind());
    // The key guide has no function, so its hash is the kind alone.
    if (const kestrune::KnobFunction* function = effect.function()) {
        kestrune::hashCombine(seed, std::hash<kestrune::KnobFunction>{}(*function));
    }
    return seed;
}
