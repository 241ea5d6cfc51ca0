/*
 * Checks the translation between the keyboard's 128-byte settings block and the settings the panel
 * works with. One direction reads a block into a snapshot: the effect in force plus the values
 * stored for each effect. The other compares a request with a block and yields the ordered changes
 * needed, or an error for an effect that cannot be requested. A helper builds the blocks in
 * memory, so no device or executor takes part.
 */
#include "VeskLighting/Block/LEDSettingsBlock.hpp"
#include "VeskLightsBridge/LightsConversion.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

// A signed block showing `effect`, with every effect's slot holding (brightness, speed, colour).
LEDSettingsBlock block(int effect, std::map<int, LightEffectSettings> slots = {}, bool perKeyFlag = false) {
    std::vector<std::uint8_t> bytes(LEDSettingsBlock::length, 0);
    // These two bytes are the block's signature. The result of make() is dereferenced unchecked at
    // the end, so the bytes built here have to form a block it accepts.
    bytes[126] = 0x5A;
    bytes[127] = 0xA5;
    bytes[LEDSettingsBlock::effectIDOffset] = static_cast<std::uint8_t>(effect);
    bytes[LEDSettingsBlock::perKeyFlagOffset] = perKeyFlag ? 1 : 0;
    for (int id = 1; id <= 18; ++id) {
        const auto found = slots.find(id);
        const LightEffectSettings values =
            found != slots.end() ? found->second : LightEffectSettings{1, 1, 1};
        // Each effect has two bytes: brightness, then speed in the high half and colour in the low
        // half. Effect 5 with (7, 3, 4) puts 0x07 at 66 and 0x34 at 67.
        bytes[56 + 2 * id] = static_cast<std::uint8_t>(values.brightness());
        bytes[57 + 2 * id] = static_cast<std::uint8_t>(values.speed() << 4 | values.colorID());
    }
    return *LEDSettingsBlock::make(bytes);
}

TEST(LightsConversionTest, ASnapshotShowsTheEffectInForceAndEveryEffectsOwnValues) {
    const auto snapshot = LightsConversion::snapshot(block(5, {{5, {7, 3, 4}}, {2, {0, 0, 6}}}));
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->status, LightsStatus::connected());
    EXPECT_EQ(snapshot->settings, (LightsSettings{5, {7, 3, 4}}));
    EXPECT_EQ(snapshot->remembered.size(), 18u);
    EXPECT_EQ(snapshot->remembered.at(2), LightEffectSettings(0, 0, 6));
    // Off has no slot, so it is missing from the remembered values and shows the fallback ones
    // when in force.
    EXPECT_FALSE(snapshot->remembered.contains(0));

    const auto off = LightsConversion::snapshot(block(0));
    ASSERT_TRUE(off);
    EXPECT_EQ(off->settings, (LightsSettings{0, LightEffectSettings::fallback()}));

    // The flag wins over the effect number: the block says 3, yet the snapshot reports 21.
    const auto perKey = LightsConversion::snapshot(block(3, {}, true));
    ASSERT_TRUE(perKey);
    EXPECT_EQ(perKey->settings, (LightsSettings{21, LightEffectSettings::fallback()}));
}

TEST(LightsConversionTest, ChangesAreOnlyWhatDiffersFromTheRequestedEffectsOwnSlot) {
    using Changes = std::vector<LightingChange>;
    struct Case {
        const char* what;
        LEDSettingsBlock current;
        LightsSettings request;
        Changes expected;
    };
    // A request is compared with the slot of the effect it asks for, not of the one showing.
    // Values an effect does not use are ignored, so asking fixed for speed 3 over a stored 1
    // changes nothing. Leaving per-key mode needs the effect change even when the block already
    // holds that number.
    const std::vector<Case> cases = {
        {"as stored", block(5, {{5, {7, 3, 4}}}), {5, {7, 3, 4}}, {}},
        {"effect only: its slot already holds the values",
         block(5, {{2, {6, 2, 3}}}),
         {2, {6, 2, 3}},
         {LightingChange(LightEffect::breathing)}},
        {"every value, in order",
         block(0, {{2, {1, 1, 1}}}),
         {2, {9, 4, 7}},
         {LightingChange(LightEffect::breathing), LightingChange(Brightness::clamped(9)),
          LightingChange(*Speed::make(4)), LightingChange(LightColor::random)}},
        {"off takes no values", block(5), {0, {9, 4, 7}}, {LightingChange(LightEffect::off)}},
        {"fixed has no speed", block(1, {{1, {1, 1, 1}}}), {1, {1, 3, 1}}, {}},
        {"rainbow has no colour", block(3, {{3, {1, 1, 1}}}), {3, {1, 1, 5}}, {}},
        {"per-key mode to an effect",
         block(3, {{3, {1, 1, 1}}}, true),
         {3, {1, 1, 1}},
         {LightingChange(LightEffect::rainbow)}},
    };
    for (const auto& [what, current, request, expected] : cases) {
        EXPECT_EQ(LightsConversion::changes(current, request), expected) << what;
    }
}

TEST(LightsConversionTest, PerKeyModeAndUnknownEffectsCannotBeRequested) {
    // Per-key mode has an error of its own, so 21 is not mistaken for an unknown number such as 19
    // or -1.
    EXPECT_EQ(LightsConversion::changes(block(5), LightsSettings{21}),
              std::unexpected(LightingError::PerKeyNotSupported{}));
    EXPECT_EQ(LightsConversion::changes(block(5), LightsSettings{19}),
              std::unexpected(LightingError::UnknownEffect{19}));
    EXPECT_EQ(LightsConversion::changes(block(5), LightsSettings{-1}),
              std::unexpected(LightingError::UnknownEffect{-1}));
}

} // namespace
} // namespace kestrune
