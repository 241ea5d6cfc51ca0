/*
 * Turns an edit of the lighting settings into the packets that carry it out. Each edit builds a
 * changed copy of the block or an error, and `changing` then compares the copy with the block it
 * came from to decide between no packets and a full write. No state is kept between calls, so a
 * plan is only as current as the block passed in.
 */
#include "VeskLighting/Block/LightingPlan.hpp"

#include "VeskLighting/Block/PendingLightingChanges.hpp"
#include "VeskLighting/Protocol/LightingTransfer.hpp"

#include <algorithm>

namespace kestrune {

namespace {

using PlanResult = std::expected<std::vector<LightingPacket>, LightingError>;
using BlockResult = std::expected<LEDSettingsBlock, LightingError>;

// The last step of the edits that can fail: an error passes through unchanged, and no packet is
// built for it.
PlanResult packetsChanging(const BlockResult& edited, const LEDSettingsBlock& current) {
    if (!edited) {
        return std::unexpected(edited.error());
    }
    return LightingPlan::changing(*edited, current);
}

// Edits a setting of the effect the block shows.
template <class Edit> PlanResult editingActiveEffect(const LEDSettingsBlock& block, Edit edit) {
    const auto effect = block.activeEffect();
    if (!effect) {
        return std::unexpected(effect.error());
    }
    return packetsChanging(edit(*effect), block);
}

// Needs the present level, so it reads the active effect's settings and refuses `perKey` before
// doing so. Level 7 with 5 steps gives 12, which is clamped to 9.
BlockResult adjustedBrightness(int steps, const LEDSettingsBlock& block) {
    const auto effect = block.activeEffect();
    if (!effect) {
        return std::unexpected(effect.error());
    }
    if (*effect == LightEffect::perKey) {
        return std::unexpected(LightingError::PerKeyNotSupported{});
    }
    const auto settings = block.settings(*effect);
    if (!settings) {
        return std::unexpected(settings.error());
    }
    return block.replacingBrightness(Brightness::clamped(settings->brightness.level() + steps), *effect);
}

} // namespace

BlockWritePackets LightingPlan::writePackets(const LEDSettingsBlock& block) {
    return writeTransfer(LightingCommand::writeLEDBlock, block.bytes());
}

std::vector<LightingPacket> LightingPlan::changing(const LEDSettingsBlock& edited,
                                                   const LEDSettingsBlock& current) {
    if (edited == current) {
        return {};
    }
    const BlockWritePackets packets = writePackets(edited);
    return {packets.begin(), packets.end()};
}

PlanResult LightingPlan::settingEffect(LightEffect effect, const LEDSettingsBlock& block) {
    return packetsChanging(block.replacingEffect(effect), block);
}

PlanResult LightingPlan::settingBrightness(Brightness brightness, const LEDSettingsBlock& block) {
    return editingActiveEffect(
        block, [&](LightEffect effect) { return block.replacingBrightness(brightness, effect); });
}

PlanResult LightingPlan::settingSpeed(Speed speed, const LEDSettingsBlock& block) {
    return editingActiveEffect(block,
                               [&](LightEffect effect) { return block.replacingSpeed(speed, effect); });
}

PlanResult LightingPlan::settingColor(LightColor color, const LEDSettingsBlock& block) {
    return editingActiveEffect(block,
                               [&](LightEffect effect) { return block.replacingColor(color, effect); });
}

PlanResult LightingPlan::adjustingBrightness(int steps, const LEDSettingsBlock& block) {
    // Nine steps already cross the whole range, so a larger count loses nothing, and the later sum
    // with the level cannot overflow: 2000000000 becomes 9.
    const int clampedSteps = std::clamp(steps, -Brightness::max, Brightness::max);
    // Returning here means that zero steps succeed even when the active effect is `perKey` or
    // cannot be read.
    if (clampedSteps == 0) {
        return std::vector<LightingPacket>{};
    }
    return packetsChanging(adjustedBrightness(clampedSteps, block), block);
}

PlanResult LightingPlan::cyclingEffect(int steps, const LEDSettingsBlock& block) {
    // Steps that come to a full circle, such as 18, leave `effect` empty; `edit` then hands the
    // block back unchanged and no packets result.
    const PendingLightingChanges cycle{.effect = PendingLightingChanges::cycle(steps)};
    return packetsChanging(cycle.edit(block), block);
}

std::vector<LightingPacket> LightingPlan::restoring(const LEDSettingsBlock& snapshot,
                                                    const LEDSettingsBlock& current) {
    // The edit starts from the current block and is compared with it, so a restore that alters
    // nothing sends nothing.
    return changing(current.restoringLighting(snapshot), current);
}

} // namespace kestrune
