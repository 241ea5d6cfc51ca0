#pragma once

#include "VeskLighting/Block/EffectSettings.hpp"
#include "VeskLighting/Block/LightingLevels.hpp"
#include "VeskLighting/Protocol/LightEffect.hpp"
#include "VeskLighting/Protocol/LightingError.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace kestrune {

// The keyboard's 128-byte lighting block. The application edits a few bytes of a copy and writes
// the whole block back, so every byte it does not understand travels back exactly as it was read.
class LEDSettingsBlock {
public:
    static constexpr std::size_t length = 128;
    static constexpr std::array<std::uint8_t, 2> signature = {0x5A, 0xA5};
    static constexpr std::size_t packetCount = 10; // nine packets of 14 bytes and one of 2

    static constexpr std::size_t perKeyFlagOffset = 9;
    static constexpr std::size_t effectIDOffset = 10;
    static constexpr std::size_t sleepCodeOffset = 24;
    static constexpr std::size_t perKeyBrightnessOffset = 94;

    using Bytes = std::array<std::uint8_t, length>;

    // Keeps exactly 128 bytes ending in the signature; the length is checked first.
    static std::expected<LEDSettingsBlock, LightingError> make(std::span<const std::uint8_t> bytes);

    const Bytes& bytes() const { return bytes_; }
    std::uint8_t effectID() const { return bytes_[effectIDOffset]; }
    std::uint8_t perKeyFlag() const { return bytes_[perKeyFlagOffset]; }
    std::uint8_t sleepCode() const { return bytes_[sleepCodeOffset]; } // reported, never interpreted

    bool isPerKeyMode() const;

    // `perKey` in per-key mode, else the effect named by the effect id (`unknownEffect` when none).
    std::expected<LightEffect, LightingError> activeEffect() const;

    // The settings of an effect with a slot; `effectHasNoSettingsSlot` for `off` and `perKey`.
    std::expected<EffectSettings, LightingError> settings(LightEffect effect) const;

    // Where an effect's brightness byte lies (its speed-and-colour byte follows); none without a slot.
    static std::optional<std::size_t> settingsOffset(LightEffect effect);

    std::expected<Brightness, LightingError> perKeyBrightness() const;

    // The brightness that per-key mode should start with: what it had, else what the running
    // effect shows, else 5.
    std::expected<Brightness, LightingError> defaultPerKeyBrightness() const;

    // A copy with the given bytes set; every position must lie within the block.
    LEDSettingsBlock replacing(const std::map<std::size_t, std::uint8_t>& changes) const;

    std::expected<LEDSettingsBlock, LightingError> replacingBrightness(Brightness brightness,
                                                                       LightEffect effect) const;
    // Sets the speed nibble and keeps the colour.
    std::expected<LEDSettingsBlock, LightingError> replacingSpeed(Speed speed, LightEffect effect) const;
    // Sets the colour nibble and keeps the speed.
    std::expected<LEDSettingsBlock, LightingError> replacingColor(LightColor color, LightEffect effect) const;
    // Shows a built-in effect (`off` included) and leaves per-key mode; `perKey` is refused.
    std::expected<LEDSettingsBlock, LightingError> replacingEffect(LightEffect effect) const;

    LEDSettingsBlock enablingPerKeyMode(Brightness brightness) const;

    // This block with the lighting of a saved snapshot: the per-key flag, the effect id and every
    // effect's settings (bytes 58 to 97); all other bytes stay as this block has them.
    LEDSettingsBlock restoringLighting(const LEDSettingsBlock& snapshot) const;

    // The positions, ascending, at which the two blocks differ.
    std::vector<int> differingOffsets(const LEDSettingsBlock& other) const;

    bool operator==(const LEDSettingsBlock&) const = default;

private:
    explicit LEDSettingsBlock(const Bytes& bytes)
        : bytes_(bytes) {}

    std::expected<std::size_t, LightingError> slotOffset(LightEffect effect) const;

    Bytes bytes_;
};

} // namespace kestrune
