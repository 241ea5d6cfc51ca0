/*
 * Checks how the current appearance is matched back to a ready-made preset, which colour swatches
 * each keyboard part offers, and how items of given sizes flow into lines. The matching tests
 * build small preset lists by hand, pass them to AppearanceEditing and compare the entry returned,
 * with a null pointer standing for no match. The layout test runs a table of cases through
 * FlowArrangement::frames and then feeds one expected result to extent. No state is shared between
 * the tests.
 */
#include "VeskUI/Design/AppearanceEditing.hpp"
#include "VeskUI/Design/FlowArrangement.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

// Leaves the keyboard look and keyboardFollowsLights at their defaults, so a preset built here
// differs from one with a changed keyboard in those fields alone.
AppearanceSettings settings(AppearanceMode mode, std::optional<RGBColor> accent, bool glow) {
    AppearanceSettings result;
    result.mode = mode;
    result.accent = accent;
    result.glow = glow;
    return result;
}

// The third colour is fixed to white, so looks made here can differ only in body, keycaps and
// backlight. A missing backlight stays nullopt rather than becoming black.
KeyboardLook look(std::uint32_t body, std::uint32_t keycaps, std::optional<std::uint32_t> backlight) {
    return {RGBColor(body), RGBColor(keycaps), RGBColor(0xFFFFFF),
            backlight ? std::optional(RGBColor(*backlight)) : std::nullopt};
}

TEST(AppearanceEditingTests, ReadyAppearanceMatchesOnModeAccentAndGlowOnly) {
    const RGBColor violet(0xA960FA);
    AppearanceSettings custom = settings(AppearanceMode::dark, violet, true);
    // The keyboard fields are changed on purpose: the match below must still succeed, which shows
    // that they play no part in it.
    custom.keyboard = look(0x123456, 0x654321, std::nullopt);
    custom.keyboardFollowsLights = true;
    const AppearancePreset presets[] = {
        {"plain", "Simples", settings(AppearanceMode::dark, std::nullopt, true)},
        {"first", "Primeiro", settings(AppearanceMode::dark, violet, true)},
        {"second", "Segundo", settings(AppearanceMode::dark, violet, true)},
    };
    // Stops the test on a null result, because the next line dereferences the pointer. "first" and
    // "second" hold the same settings, so the earlier entry has to win.
    ASSERT_NE(AppearanceEditing::selectedPreset(custom, presets), nullptr);
    EXPECT_EQ(AppearanceEditing::selectedPreset(custom, presets)->id, "first");
    EXPECT_EQ(
        AppearanceEditing::selectedPreset(settings(AppearanceMode::dark, std::nullopt, true), presets)->id,
        "plain");
    // One step in the blue channel, FB against FA, is enough to lose the match: accents are
    // compared exactly, not by closeness.
    EXPECT_EQ(
        AppearanceEditing::selectedPreset(settings(AppearanceMode::dark, RGBColor(0xA960FB), true), presets),
        nullptr);
    EXPECT_EQ(AppearanceEditing::selectedPreset(settings(AppearanceMode::light, violet, true), presets),
              nullptr);
    EXPECT_EQ(AppearanceEditing::selectedPreset(custom, {}), nullptr);
    // The built-in list starts with the default settings.
    EXPECT_EQ(AppearanceEditing::selectedPreset(AppearanceSettings::defaults(), AppearancePreset::all()),
              &AppearancePreset::all().front());
}

TEST(AppearanceEditingTests, KeyboardLookMatchesOnEveryColourAndTheBacklight) {
    const KeyboardLook::Preset presets[] = {
        {"lit", "Com luz", look(0x111111, 0x222222, 0x3FA9FF)},
        {"unlit", "Sem luz", look(0x111111, 0x333333, std::nullopt)},
        {"again", "De novo", look(0x444444, 0x222222, 0x3FA9FF)},
    };
    EXPECT_EQ(AppearanceEditing::selectedKeyboardPreset(look(0x111111, 0x222222, 0x3FA9FF), presets)->id,
              "lit");
    // The colours equal those of "lit" but the backlight is absent, and an absent backlight is not
    // a wildcard. The next check is the reverse: the colours of "unlit" with a backlight added.
    EXPECT_EQ(AppearanceEditing::selectedKeyboardPreset(look(0x111111, 0x222222, std::nullopt), presets),
              nullptr);
    EXPECT_EQ(AppearanceEditing::selectedKeyboardPreset(look(0x111111, 0x333333, 0x3FA9FF), presets),
              nullptr);
    EXPECT_EQ(AppearanceEditing::selectedKeyboardPreset(look(0x111111, 0x222222, 0x3FA9FF), {}), nullptr);

    using Colours = std::vector<RGBColor>;
    // Swatches are the distinct colours of one part in order of first appearance. The keycaps here
    // are 222222, 333333, 222222, so the third preset adds nothing.
    EXPECT_EQ(AppearanceEditing::swatches(KeyboardPart::keycaps, presets),
              (Colours{RGBColor(0x222222), RGBColor(0x333333)}));
    EXPECT_EQ(AppearanceEditing::swatches(KeyboardPart::body, presets),
              (Colours{RGBColor(0x111111), RGBColor(0x444444)}));
    EXPECT_EQ(AppearanceEditing::swatches(KeyboardPart::backlight, presets), (Colours{RGBColor(0x3FA9FF)}));
    // The subspan holds only "unlit", whose backlight is nullopt, so that preset contributes no
    // swatch.
    EXPECT_EQ(AppearanceEditing::swatches(KeyboardPart::backlight, std::span(presets).subspan(1, 1)),
              Colours{});
    EXPECT_EQ(AppearanceEditing::swatches(KeyboardPart::legends, {}), Colours{});
    EXPECT_EQ(fromRaw<KeyboardPart>("keycaps"), KeyboardPart::keycaps);
    EXPECT_EQ(fromRaw<KeyboardPart>("Keycaps"), std::nullopt);
}

struct FlowCase {
    const char* name;
    std::vector<ItemSize> sizes;
    double width, spacing;
    bool centred;
    std::vector<Rect> expected;
};

// For "third wraps", two items take 40 + 8 + 40 = 88 and a third would need 136 of 100, so it
// starts a line at y = 20 + 4 = 24. For "centred line", 70 of 100 is used, which leaves 15 on each
// side. An overshoot of 0.4 is tolerated, and an infinite width gives no middle to centre on.
TEST(FlowArrangementTests, WrapsLikeWordsAndCentresFiniteLines) {
    const FlowCase cases[] = {
        {"empty", {}, 100, 8, false, {}},
        {"too wide alone", {{150, 10}}, 100, 8, false, {{0, 0, 150, 10}}},
        {"third wraps",
         {{40, 10}, {40, 20}, {40, 10}},
         100,
         8,
         false,
         {{0, 0, 40, 10}, {48, 0, 40, 20}, {0, 24, 40, 10}}},
        {"half point overshoot stays",
         {{50, 10}, {50.4, 10}},
         100,
         0,
         false,
         {{0, 0, 50, 10}, {50, 0, 50.4, 10}}},
        {"centred line", {{30, 10}, {30, 10}}, 100, 10, true, {{15, 0, 30, 10}, {55, 0, 30, 10}}},
        {"open width never wraps nor centres",
         {{40, 10}, {40, 10}, {40, 10}},
         INFINITY,
         8,
         true,
         {{0, 0, 40, 10}, {48, 0, 40, 10}, {96, 0, 40, 10}}},
        {"each line centred on its own",
         {{60, 10}, {60, 10}},
         100,
         4,
         true,
         {{20, 0, 60, 10}, {20, 14, 60, 10}}},
    };
    for (const FlowCase& c : cases) {
        // Line spacing 4; a line is as tall as its tallest item.
        EXPECT_EQ(FlowArrangement::frames(c.sizes, c.width, c.spacing, 4, c.centred), c.expected) << c.name;
    }
    EXPECT_EQ(FlowArrangement::extent(std::vector<Rect>{}), (ItemSize{0, 0}));
    // The extent reaches the furthest right and bottom edges: 48 + 40 = 88 from the second item
    // and 24 + 10 = 34 from the wrapped one.
    EXPECT_EQ(FlowArrangement::extent(cases[2].expected), (ItemSize{88, 34}));
}

} // namespace
} // namespace kestrune
