/*
 * Previews lighting changes without a keyboard, by planning them on example data built in memory.
 * Each preview makes an example block or colour table, has the planners produce packets for the
 * change, and decodes those packets again to list the bytes that differ from the example. The
 * differences thus come from what would be sent, and an empty plan gives an empty list. Examples
 * for single settings are chosen to differ from the requested value, so that the change shows up.
 * Failures to build, edit or decode a block are returned to the caller.
 */
#include "VeskLighting/Client/LightingDryRun.hpp"

#include "VeskLighting/Block/LEDSettingsBlock.hpp"
#include "VeskLighting/Block/LightingPlan.hpp"
#include "VeskLighting/Block/PendingLightingChanges.hpp"
#include "VeskLighting/Keys/KeyColorTable.hpp"
#include "VeskLighting/Protocol/LightingTransfer.hpp"

#include <array>
#include <cstddef>
#include <span>

namespace kestrune {

namespace {

using ByteChange = LightingDryRun::ByteChange;
using Bytes = std::map<std::size_t, std::uint8_t>;

// Brightness shown by the examples whose change concerns the effect, speed or colour.
constexpr std::uint8_t exampleBrightness = 5;

// Zeros and the signature, with the given bytes set.
LightingDryRun::Result<LEDSettingsBlock> exampleBlock(const Bytes& bytes) {
    std::array<std::uint8_t, LEDSettingsBlock::length> raw{};
    // The signature fills the last bytes of the block. The given bytes are set after it, so an
    // offset in that tail would overwrite it.
    std::copy(LEDSettingsBlock::signature.begin(), LEDSettingsBlock::signature.end(),
              raw.end() - LEDSettingsBlock::signature.size());
    for (const auto& [offset, value] : bytes) {
        raw[offset] = value;
    }
    return LEDSettingsBlock::make(raw);
}

// An example effect showing `brightness` and the speed-and-colour byte `speedAndColor` in its slot.
LightingDryRun::Result<LEDSettingsBlock> exampleShowing(LightEffect effect, std::uint8_t brightness,
                                                        std::uint8_t speedAndColor) {
    // Dereferenced unchecked, so the effect must be one that has a settings slot.
    const std::size_t slot = *LEDSettingsBlock::settingsOffset(effect);
    return exampleBlock({{LEDSettingsBlock::effectIDOffset, hardwareID(effect)},
                         {slot, brightness},
                         {slot + 1, speedAndColor}});
}

// An example on which the change alters a byte whenever it can: the effect, level, speed or colour
// it shows differs from the one asked for.
LightingDryRun::Result<LEDSettingsBlock> exampleFor(const LightingChange& change) {
    switch (change.kind()) {
    case LightingChangeKind::effect:
        // Asking for the fixed effect starts from breathing, and asking for any other starts from
        // fixed, so the two always differ.
        return exampleShowing(*change.effect() == LightEffect::fixed ? LightEffect::breathing
                                                                     : LightEffect::fixed,
                              exampleBrightness, 0);
    case LightingChangeKind::brightness: {
        const int level = change.brightness()->level();
        // Steps one level up, or down when already at the maximum, which keeps the example in
        // range while differing from the request.
        return exampleShowing(LightEffect::fixed,
                              static_cast<std::uint8_t>(level == Brightness::max ? level - 1 : level + 1), 0);
    }
    case LightingChangeKind::speed: {
        const int level = change.speed()->level();
        const int shown = level == Speed::max ? level - 1 : level + 1;
        // Speed sits in the high four bits: a shown speed of 2 gives 0x20, with colour code 0 in
        // the low bits.
        return exampleShowing(LightEffect::breathing, exampleBrightness,
                              static_cast<std::uint8_t>(shown << 4));
    }
    case LightingChangeKind::color:
        // Colour code 0 is previewed from code 1 and every other code from 0, with the speed bits
        // left at zero.
        return exampleShowing(LightEffect::breathing, exampleBrightness,
                              colorCode(*change.color()) == 0 ? 1 : 0);
    }
    // Reached only for a kind that matches no case; the example is then just zeros and the
    // signature.
    return exampleBlock({});
}

// The lighting a first paint usually finds: a built-in effect, not per-key mode.
LightingDryRun::Result<LEDSettingsBlock> exampleKeyBlock() {
    // 0x44 holds speed 4 in the high four bits and colour code 4 in the low four.
    return exampleShowing(LightEffect::rainbowWheel, 2, 0x44);
}

LightingDryRun::Result<LEDSettingsBlock> examplePerKeyBlock() {
    const auto keys = exampleKeyBlock();
    if (!keys) {
        return keys;
    }
    // Starts from the built-in effect's example and sets the flag, the effect ID and the per-key
    // brightness together, so the block agrees with itself about being in per-key mode.
    return keys->replacing({{LEDSettingsBlock::perKeyFlagOffset, 1},
                            {LEDSettingsBlock::effectIDOffset, hardwareID(LightEffect::perKey)},
                            {LEDSettingsBlock::perKeyBrightnessOffset, 2}});
}

// LED 0 pure blue, every other LED dark.
KeyColorTable exampleTable() {
    std::array<std::uint8_t, KeyColorTable::length> raw{};
    // The first byte of a colour's plane belongs to LED 0; the array is zeroed, so the other bytes
    // stay dark.
    raw[planeOffset(KeyColorPlane::blue)] = 0xFF;
    return *KeyColorTable::make(raw);
}

// Walks the length of `before`, so `after` must be at least as long. Callers pass two blocks or
// two tables, never one of each.
std::vector<ByteChange> byteChanges(std::span<const std::uint8_t> before,
                                    std::span<const std::uint8_t> after) {
    std::vector<ByteChange> changes;
    for (std::size_t offset = 0; offset < before.size(); ++offset) {
        if (before[offset] != after[offset]) {
            changes.push_back({static_cast<int>(offset), before[offset], after[offset]});
        }
    }
    return changes;
}

// The block the packets carry, or the example itself when there are none.
LightingDryRun::Result<LEDSettingsBlock> blockSent(std::span<const LightingPacket> packets,
                                                   const LEDSettingsBlock& example) {
    // Without packets the example stands in for the sent block, and comparing it with itself
    // yields no changes.
    if (packets.empty()) {
        return example;
    }
    return LEDSettingsBlock::make(transferData(packets));
}

// The effect reported is the one the example shows before the change, not the one asked for.
LightingDryRun::Result<LightingDryRun::Preview> preview(const LEDSettingsBlock& example,
                                                        std::vector<LightingPacket> packets) {
    const auto effect = example.activeEffect();
    if (!effect) {
        return std::unexpected(effect.error());
    }
    const auto sent = blockSent(packets, example);
    if (!sent) {
        return std::unexpected(sent.error());
    }
    return LightingDryRun::Preview{*effect, byteChanges(example.bytes(), sent->bytes()), std::move(packets)};
}

} // namespace

LightingDryRun::Result<LightingDryRun::Preview> LightingDryRun::setting(const LightingChange& change) {
    const auto example = exampleFor(change);
    if (!example) {
        return std::unexpected(example.error());
    }
    // The edit the lighting controller makes of a pending change that holds only this one.
    const auto edited = PendingLightingChanges{}.merging(change).edit(*example);
    if (!edited) {
        return std::unexpected(edited.error());
    }
    // The plan compares the edited block with the example it was made from; the same example must
    // go to the preview, or the listed changes would not match the packets.
    return preview(*example, LightingPlan::changing(*edited, *example));
}

LightingDryRun::Result<LightingDryRun::Preview> LightingDryRun::settingBrightness(Brightness brightness) {
    return setting(LightingChange(brightness));
}

// The brightness is required here, so there is no fallback to a block's default as in the client.
LightingDryRun::Result<LightingDryRun::Preview> LightingDryRun::enablingPerKeyMode(Brightness brightness) {
    const auto example = exampleKeyBlock();
    if (!example) {
        return std::unexpected(example.error());
    }
    return preview(*example, KeyColorPlan::enablingPerKeyMode(brightness, *example));
}

LightingDryRun::Result<LightingDryRun::Preview> LightingDryRun::disablingPerKeyMode(LightEffect returningTo) {
    const auto example = examplePerKeyBlock();
    if (!example) {
        return std::unexpected(example.error());
    }
    // No snapshot is consulted: the per-key brightness stays as the example has it.
    const auto returned = example->replacingEffect(returningTo);
    if (!returned) {
        return std::unexpected(returned.error());
    }
    return preview(*example, LightingPlan::changing(*returned, *example));
}

LightingDryRun::Result<LightingDryRun::KeyPreview>
LightingDryRun::paintingKeys(const std::map<KeyLED, LEDColor>& colors, OtherKeysPolicy others,
                             Brightness brightness) {
    const KeyColorTable table = exampleTable();
    std::vector<LightingPacket> tablePackets = KeyColorPlan::painting(colors, others, table);
    // Starts as the unpainted table, so a paint that plans no packets shows no colour changes.
    KeyColorTable painted = table;
    if (!tablePackets.empty()) {
        auto sent = KeyColorTable::make(transferData(tablePackets));
        if (!sent) {
            return std::unexpected(sent.error());
        }
        painted = *sent;
    }
    // Built from its own example block, whatever colours were given; the preview's effect comes
    // from that block, while the first list of changes comes from the table.
    const auto mode = enablingPerKeyMode(brightness);
    if (!mode) {
        return std::unexpected(mode.error());
    }
    return KeyPreview{mode->exampleEffect, byteChanges(table.bytes(), painted.bytes()),
                      std::move(tablePackets), mode->byteChanges, mode->packets};
}

} // namespace kestrune
