/*
 * Reads and edits the lighting block as a value: an edit works on a copy and returns a new block,
 * leaving the original alone. make() is the way in from raw bytes and checks length and signature,
 * while the values inside are checked only when they are read. Reading and editing an effect's
 * settings both find its two bytes through settingsOffset(). Per-key mode is marked in two places,
 * the flag and the effect id, which the mode changes write together.
 */
#include "VeskLighting/Block/LEDSettingsBlock.hpp"

#include <algorithm>
#include <cstdlib>

namespace kestrune {

namespace {

constexpr std::uint8_t perKeyEffectID = 21;
constexpr std::size_t firstSlotOffset = 56; // the slot of id 0, which is never used
// The range starts at the slot of id 1 (56 + 2) and ends before 98, so the last slot in it is that
// of id 20, at 96 and 97. The per-key brightness at 94 lies inside and is restored with it.
constexpr std::size_t restoredSettingsBegin = 58;
constexpr std::size_t restoredSettingsEnd = 98;
constexpr int fallbackPerKeyBrightness = 5;

} // namespace

std::expected<LEDSettingsBlock, LightingError> LEDSettingsBlock::make(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != length) {
        return std::unexpected(LightingError::WrongBlockLength{bytes.size()});
    }
    // Taking the last bytes needs the length check above, as last() must not ask for more than the
    // span holds.
    if (!std::ranges::equal(bytes.last(signature.size()), signature)) {
        return std::unexpected(LightingError::MissingSignature{});
    }
    Bytes block;
    std::ranges::copy(bytes, block.begin());
    return LEDSettingsBlock(block);
}

// Either mark is enough, so leaving per-key mode means clearing the flag and also storing another
// effect id.
bool LEDSettingsBlock::isPerKeyMode() const {
    return perKeyFlag() != 0 || effectID() == perKeyEffectID;
}

std::expected<LightEffect, LightingError> LEDSettingsBlock::activeEffect() const {
    if (isPerKeyMode()) {
        return LightEffect::perKey;
    }
    return lightEffectWithHardwareID(effectID());
}

std::optional<std::size_t> LEDSettingsBlock::settingsOffset(LightEffect effect) {
    if (!settingsSlot(effect)) {
        return std::nullopt;
    }
    // Two bytes per id: id 3 has its brightness at 56 + 6 = 62 and its speed and colour at 63.
    return firstSlotOffset + 2 * std::size_t{hardwareID(effect)};
}

std::expected<std::size_t, LightingError> LEDSettingsBlock::slotOffset(LightEffect effect) const {
    const auto offset = settingsOffset(effect);
    if (!offset) {
        return std::unexpected(LightingError::EffectHasNoSettingsSlot{hardwareID(effect)});
    }
    return *offset;
}

std::expected<EffectSettings, LightingError> LEDSettingsBlock::settings(LightEffect effect) const {
    const auto offset = slotOffset(effect);
    if (!offset) {
        return std::unexpected(offset.error());
    }
    return decodeEffectSettings(bytes_[*offset], bytes_[*offset + 1]);
}

std::expected<Brightness, LightingError> LEDSettingsBlock::perKeyBrightness() const {
    return Brightness::make(bytes_[perKeyBrightnessOffset]);
}

std::expected<Brightness, LightingError> LEDSettingsBlock::defaultPerKeyBrightness() const {
    const Brightness fallback = Brightness::clamped(fallbackPerKeyBrightness);
    if (isPerKeyMode()) {
        // Only a byte that Brightness::make refuses gives the fallback here.
        return perKeyBrightness().value_or(fallback);
    }
    const auto effect = activeEffect();
    if (!effect) {
        return std::unexpected(effect.error());
    }
    // Has to be handled before settings(), which fails for an effect without a slot.
    if (*effect == LightEffect::off) {
        return fallback;
    }
    const auto current = settings(*effect);
    if (!current) {
        return std::unexpected(current.error());
    }
    // An effect at brightness 0 would start per-key mode dark, so 5 is used instead.
    return current->brightness.level() == 0 ? fallback : current->brightness;
}

LEDSettingsBlock LEDSettingsBlock::replacing(const std::map<std::size_t, std::uint8_t>& changes) const {
    Bytes edited = bytes_;
    for (const auto& [offset, value] : changes) {
        // An offset outside the block is a caller's mistake, not bad input, and ends the process
        // instead of writing past the array.
        if (offset >= length) {
            std::abort();
        }
        edited[offset] = value;
    }
    return LEDSettingsBlock(edited);
}

std::expected<LEDSettingsBlock, LightingError>
LEDSettingsBlock::replacingBrightness(Brightness brightness, LightEffect effect) const {
    const auto offset = slotOffset(effect);
    if (!offset) {
        return std::unexpected(offset.error());
    }
    return replacing({{*offset, brightness.level()}});
}

std::expected<LEDSettingsBlock, LightingError> LEDSettingsBlock::replacingSpeed(Speed speed,
                                                                                LightEffect effect) const {
    if (!hasSpeed(effect)) {
        return std::unexpected(LightingError::EffectHasNoSpeed{effect});
    }
    // The offset is used unchecked, so every effect with a speed must have a slot; the same holds
    // for colour in replacingColor().
    const std::size_t offset = *settingsOffset(effect) + 1;
    // Speed 4 put into 0x25 gives 0x45: the low nibble, the colour, stays.
    return replacing({{offset, static_cast<std::uint8_t>(speed.level() << 4 | (bytes_[offset] & 0x0F))}});
}

std::expected<LEDSettingsBlock, LightingError> LEDSettingsBlock::replacingColor(LightColor color,
                                                                                LightEffect effect) const {
    if (!hasColor(effect)) {
        return std::unexpected(LightingError::EffectHasNoColor{effect});
    }
    const std::size_t offset = *settingsOffset(effect) + 1;
    // Colour code 6 put into 0x25 gives 0x26: the high nibble, the speed, stays.
    return replacing({{offset, static_cast<std::uint8_t>((bytes_[offset] & 0xF0) | colorCode(color))}});
}

std::expected<LEDSettingsBlock, LightingError> LEDSettingsBlock::replacingEffect(LightEffect effect) const {
    if (!isSelectable(effect)) {
        return std::unexpected(LightingError::PerKeyNotSupported{});
    }
    // The flag is cleared along with the new id, as a flag left set would keep isPerKeyMode()
    // true. The effect's stored settings are untouched.
    return replacing({{effectIDOffset, hardwareID(effect)}, {perKeyFlagOffset, 0}});
}

LEDSettingsBlock LEDSettingsBlock::enablingPerKeyMode(Brightness brightness) const {
    return replacing({{perKeyFlagOffset, 1},
                      {effectIDOffset, perKeyEffectID},
                      {perKeyBrightnessOffset, brightness.level()}});
}

// Starts from this block's bytes, so the sleep code, for one, keeps its present value and not the
// snapshot's.
LEDSettingsBlock LEDSettingsBlock::restoringLighting(const LEDSettingsBlock& snapshot) const {
    Bytes restored = bytes_;
    restored[perKeyFlagOffset] = snapshot.bytes_[perKeyFlagOffset];
    restored[effectIDOffset] = snapshot.bytes_[effectIDOffset];
    std::copy(snapshot.bytes_.begin() + restoredSettingsBegin, snapshot.bytes_.begin() + restoredSettingsEnd,
              restored.begin() + restoredSettingsBegin);
    return LEDSettingsBlock(restored);
}

// Compares all 128 bytes, including those no method here interprets; equal blocks give an empty
// list.
std::vector<int> LEDSettingsBlock::differingOffsets(const LEDSettingsBlock& other) const {
    std::vector<int> offsets;
    for (std::size_t offset = 0; offset < length; ++offset) {
        if (bytes_[offset] != other.bytes_[offset]) {
            offsets.push_back(static_cast<int>(offset));
        }
    }
    return offsets;
}

} // namespace kestrune
