/*
 * Turns the effects the catalog offers into cards, in the catalog's order, flagging each against
 * the current effect and the key-colour write.
 */
#include "VeskUI/Lights/LightEffectCards.hpp"

#include "VeskUI/Services/LightEffectCatalog.hpp"

namespace kestrune {

std::vector<LightEffectCard> LightEffectCard::offered(const std::vector<LightEffectInfo>& effects,
                                                      std::optional<int> current, bool isWritingKeyColors) {
    std::vector<LightEffectCard> cards;
    for (LightEffectInfo& effect : LightEffectCatalog::offered(effects, current)) {
        // An empty `current` equals no id, so no card is in use. Both flags are read before
        // `effect` is moved from.
        const bool isInUse = current == effect.id;
        const bool isWorking = effect.needsKeyColors && isWritingKeyColors;
        cards.push_back({std::move(effect), isInUse, isWorking});
    }
    return cards;
}

} // namespace kestrune
