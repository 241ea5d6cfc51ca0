/*
 * Maps each lighting effect to its hardware id, name and abilities through one constant table, and
 * turns raw ids back into effects. The table is indexed by enumerator position, which differs from
 * the hardware id for `perKey`: position 19, id 21. Lookups by id therefore search through the
 * cases instead of indexing. The checked lookups build on that search, and stepping through
 * effects uses a second array holding just the editable ones.
 */
#include "VeskLighting/Protocol/LightEffect.hpp"

#include <array>

namespace kestrune {

namespace {

struct EffectRow {
    std::uint8_t hardwareID;
    std::string_view driverName;
    bool hasSpeed;
    bool hasColor;
};

// In case order.
constexpr EffectRow lightEffectRows[] = {
    {0, "Off", false, false},
    {1, "Fixed on", false, true},
    {2, "Respire", true, true},
    {3, "Rainbow", true, false},
    {4, "Flash away", true, true},
    {5, "Raindrops", true, true},
    {6, "Rainbow wheel", true, true},
    {7, "Ripples shining", true, true},
    {8, "Stars twinkle", true, true},
    {9, "Shadow disappear", true, true},
    {10, "Retro snake", true, true},
    {11, "Neon stream", true, true},
    {12, "Reaction", true, true},
    {13, "Sine wave", true, true},
    {14, "Retinue scanning", true, true},
    {15, "Rotating windmill", true, false},
    {16, "Colorful waterfall", true, false},
    {17, "Blossoming", true, false},
    {18, "Rotating storm", true, true},
    {21, "Self-define (per key)", false, false},
};
// Catches a missing or surplus row, but not two rows swapped: their order must follow the enum by
// hand.
static_assert(std::size(lightEffectRows) == enumCount<LightEffect>);

const EffectRow& row(LightEffect effect) {
    return lightEffectRows[static_cast<std::size_t>(effect)];
}

// Filled at compile time by counting up from `fixed`, which relies on the editable effects having
// consecutive enumerators.
constexpr std::array<LightEffect, editableEffectCount> editable = [] {
    std::array<LightEffect, editableEffectCount> all{};
    for (std::size_t position = 0; position < all.size(); ++position) {
        all[position] = static_cast<LightEffect>(static_cast<std::size_t>(LightEffect::fixed) + position);
    }
    return all;
}();
// Fails the build if an effect is added between `fixed` and `storm` without raising
// `editableEffectCount`.
static_assert(editable.back() == LightEffect::storm);

bool isEditable(LightEffect effect) {
    return effect != LightEffect::off && effect != LightEffect::perKey;
}

} // namespace

std::uint8_t hardwareID(LightEffect effect) {
    return row(effect).hardwareID;
}

std::string_view driverName(LightEffect effect) {
    return row(effect).driverName;
}

bool hasSpeed(LightEffect effect) {
    return row(effect).hasSpeed;
}

bool hasColor(LightEffect effect) {
    return row(effect).hasColor;
}

bool isSelectable(LightEffect effect) {
    return effect != LightEffect::perKey;
}

std::optional<int> settingsSlot(LightEffect effect) {
    if (!isEditable(effect)) {
        return std::nullopt;
    }
    // `fixed` has id 1 and gets slot 0; `storm` has id 18 and gets slot 17.
    return hardwareID(effect) - 1;
}

std::span<const LightEffect, editableEffectCount> editableEffects() {
    return editable;
}

std::optional<LightEffect> lightEffect(std::uint8_t id) {
    for (LightEffect effect : allCases<LightEffect>()) {
        if (hardwareID(effect) == id) {
            return effect;
        }
    }
    return std::nullopt;
}

std::expected<LightEffect, LightingError> lightEffectWithHardwareID(int id) {
    // The range is tested before narrowing, since 256 would otherwise wrap to 0 and pass as `off`.
    const auto effect = id >= 0 && id <= 0xFF ? lightEffect(static_cast<std::uint8_t>(id)) : std::nullopt;
    if (!effect) {
        return std::unexpected(LightingError::UnknownEffect{id});
    }
    return *effect;
}

std::expected<LightEffect, LightingError> selectableLightEffect(int id) {
    const auto effect = lightEffectWithHardwareID(id);
    // An unknown id skips this test and returns with the error it already carries.
    if (effect && !isSelectable(*effect)) {
        return std::unexpected(LightingError::PerKeyNotSupported{});
    }
    return effect;
}

std::optional<LightEffect> cycled(LightEffect effect, int steps) {
    if (effect == LightEffect::perKey) {
        return std::nullopt;
    }
    constexpr int count = static_cast<int>(editableEffectCount);
    // `off` sits just before the first editable effect.
    const int start = static_cast<int>(effect) - 1;
    // Reducing `steps` first keeps the addition from overflowing, and adding `count` lifts a
    // negative remainder back into range. One step on from `storm` gives 18 % 18 = 0, which is
    // `fixed`; one step back from `fixed` gives -1, then 17, which is `storm`.
    const int position = ((start + steps % count) % count + count) % count;
    return editable[static_cast<std::size_t>(position)];
}

} // namespace kestrune
