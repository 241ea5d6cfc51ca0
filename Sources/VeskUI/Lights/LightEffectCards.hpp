#pragma once

// The cards of the lights panel's effect grid: the offered effects in order, which one is in use
// and whether the per-key card shows the key-colour write at work. Qt-free.

#include "VeskUI/Services/LightEffectInfo.hpp"

#include <optional>
#include <vector>

namespace kestrune {

struct LightEffectCard {
    LightEffectInfo effect;
    bool isInUse = false;
    bool isWorking = false;

    // `current` is the draft's effect, none without a draft; `isWritingKeyColors` the key-lights
    // store's write, shown on the card of the effect that needs key colours.
    static std::vector<LightEffectCard> offered(const std::vector<LightEffectInfo>& effects,
                                                std::optional<int> current, bool isWritingKeyColors);

    bool operator==(const LightEffectCard&) const = default;
};

} // namespace kestrune
