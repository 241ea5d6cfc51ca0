#pragma once

#include "VeskLighting/Block/LEDSettingsBlock.hpp"
#include "VeskLighting/Block/LightColor.hpp"
#include "VeskLighting/Block/LightingLevels.hpp"
#include "VeskLighting/Protocol/LightEffect.hpp"
#include "VeskLighting/Protocol/LightingError.hpp"
#include "VeskLighting/Protocol/LightingPacket.hpp"

#include <array>
#include <expected>
#include <vector>

namespace kestrune {

// The ten packets that write a whole lighting block: nine of 14 bytes and the signature.
using BlockWritePackets = std::array<LightingPacket, LEDSettingsBlock::packetCount>;

// Edits of the lighting block as the packets that write the edited block. An edit that changes no
// byte gives no packets; otherwise the whole block is sent, untouched bytes as they were read.
struct LightingPlan {
    static BlockWritePackets writePackets(const LEDSettingsBlock& block);
    // The packets that write `edited` over `current`: none when the two are equal.
    static std::vector<LightingPacket> changing(const LEDSettingsBlock& edited,
                                                const LEDSettingsBlock& current);

    static std::expected<std::vector<LightingPacket>, LightingError>
    settingEffect(LightEffect effect, const LEDSettingsBlock& block);
    // These three edit the block's active effect.
    static std::expected<std::vector<LightingPacket>, LightingError>
    settingBrightness(Brightness brightness, const LEDSettingsBlock& block);
    static std::expected<std::vector<LightingPacket>, LightingError>
    settingSpeed(Speed speed, const LEDSettingsBlock& block);
    static std::expected<std::vector<LightingPacket>, LightingError>
    settingColor(LightColor color, const LEDSettingsBlock& block);
    // Steps are clamped to -9 to 9 and the level to 0 to 9; no steps give no packets without
    // looking at the block.
    static std::expected<std::vector<LightingPacket>, LightingError>
    adjustingBrightness(int steps, const LEDSettingsBlock& block);
    static std::expected<std::vector<LightingPacket>, LightingError>
    cyclingEffect(int steps, const LEDSettingsBlock& block);
    static std::vector<LightingPacket> restoring(const LEDSettingsBlock& snapshot,
                                                 const LEDSettingsBlock& current);
};

} // namespace kestrune
