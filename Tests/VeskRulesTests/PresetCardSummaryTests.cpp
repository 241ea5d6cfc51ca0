/*
 * Checks the short facts a preset's card shows and how the tools in a list of presets are ranked.
 * A card names or counts the keys a preset sets and has one main kind of content, picked by a
 * fixed precedence. The ranking walks the presets, counts each app they name and sorts by that
 * count.
 */
#include "PresetSamples.hpp"
#include "VeskRules/Presets/PresetCardSummary.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// The sample's own keys are cleared first, so exactly the given ones count. Even a key set to do
// nothing counts, since the preset still changes it.
PresetDocument withKeys(std::initializer_list<KeyControl> controls) {
    PresetDocument document = testing::samplePreset();
    document.keys.clear();
    for (const KeyControl control : controls) {
        document.keys[control] = Action::disabled();
    }
    return document;
}

// The order is that of the keys, not of the list given: End, F1 and knob press come out as F1,
// End, Knob. A fourth key turns the names into a count.
TEST(PresetCardKeys, NamesUpToThreeKeysInKeyOrderElseCountsThem) {
    EXPECT_EQ(cardKeys(withKeys({KeyControl::end, KeyControl::f1, KeyControl::knobPress})),
              PresetCardKeys::keys({"F1", "End", "Knob"}));
    EXPECT_EQ(cardKeys(withKeys({KeyControl::pageUp, KeyControl::pageDown, KeyControl::forwardDelete})),
              PresetCardKeys::keys({"Del", "PgUp", "PgDn"}));
    EXPECT_EQ(cardKeys(withKeys({KeyControl::f1, KeyControl::f2, KeyControl::f3, KeyControl::f4})),
              PresetCardKeys::count(4));
    // Keys set to their original action count as well, so covering every control gives 17.
    PresetDocument all = withKeys({});
    for (const KeyControl control : allCases<KeyControl>()) {
        all.keys[control] = Action::original();
    }
    EXPECT_EQ(cardKeys(all), PresetCardKeys::count(17));

    // The knob's function and a key's colour are not keys, so this card has none to name, although
    // pressing the knob counted as one above.
    PresetDocument coloured = withKeys({});
    coloured.knob = PresetKnob::fixed(KnobFunction::of(KnobFunctionKind::volume));
    coloured.keyColors[KeyControl::f1] = KeyColor::white;
    EXPECT_EQ(cardKeys(coloured), PresetCardKeys::none());
}

// Each preset here mixes its expected kind with lower ones where it can, so the result shows
// precedence and not mere presence. A preset with none of them has no kind at all.
TEST(PresetPrimaryKind, RecipeThenShortcutsThenKnobThenStyle) {
    PresetDocument recipe = testing::samplePreset();
    recipe.keys[KeyControl::f2] = Action::openApp({"com.example.mail", "Correio"});
    recipe.keys[KeyControl::f3] = Action::typeText("olá");
    EXPECT_EQ(primaryKind(recipe), PresetContentKind::recipe);

    PresetDocument knobAndShortcuts = testing::samplePreset();
    knobAndShortcuts.knob = PresetKnob::fixed(KnobFunction::of(KnobFunctionKind::volume));
    EXPECT_EQ(primaryKind(knobAndShortcuts), PresetContentKind::shortcuts);

    PresetDocument style = withKeys({});
    style.accent = RGBColor(0x3366FF);
    EXPECT_EQ(primaryKind(style), PresetContentKind::style);
    EXPECT_EQ(primaryKind(withKeys({})), std::nullopt);
}

PresetDocument forApps(std::vector<AppReference> apps) {
    PresetDocument document = testing::samplePreset("ferramenta");
    document.apps = std::move(apps);
    return document;
}

TEST(PresetBrowse, RanksToolsByUseThenByFirstAppearance) {
    const AppReference zed{"dev.zed.Zed", "Zed"};
    const AppReference atom{"com.example.atom", "Atom"};
    const AppReference code{"com.microsoft.VSCode", "Code"};
    // Code appears in three presets, Zed and Atom in two each. Zed is met in the first preset and
    // Atom only in the second, so Zed goes ahead although Atom comes first by name. The last
    // preset names no app and adds nothing.
    const std::vector<PresetDocument> presets = {
        forApps({zed}),  forApps({atom, code}), forApps({code, atom}),
        forApps({code}), forApps({zed}),        forApps({}),
    };
    const std::vector<PresetToolCount> ranked = PresetBrowse::rankedTools(presets);
    ASSERT_EQ(ranked.size(), 3U);
    EXPECT_EQ(ranked[0], (PresetToolCount{{"app:com.microsoft.VSCode", "Code"}, 3}));
    // Equal counts keep the order the walk met them in, not the order of their names.
    EXPECT_EQ(ranked[1], (PresetToolCount{{"app:dev.zed.Zed", "Zed"}, 2}));
    EXPECT_EQ(ranked[2], (PresetToolCount{{"app:com.example.atom", "Atom"}, 2}));

    EXPECT_TRUE(PresetBrowse::rankedTools({}).empty());
    const std::vector<PresetDocument> withoutTools = {forApps({})};
    EXPECT_TRUE(PresetBrowse::rankedTools(withoutTools).empty());
}

} // namespace
} // namespace kestrune
