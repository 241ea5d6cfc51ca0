/*
 * Pins down the design group, which includes the video and audio editors: the order of its 25
 * presets, the apps they name, the keys they bind and the knob press they share. Further tests
 * compare the app and browser versions of Figma field by field and fix single shortcuts, knob
 * modes, colours and labels. Actions and knobs are compared as whole values built from the same
 * notation and factory functions, so a mismatch in one part of a value fails the check.
 */
#include "FactoryGroupChecks.hpp"
#include "VeskPresets/Factory/FactoryDesign.hpp"
#include "VeskPresets/Factory/FactoryDesignVideoAudio.hpp"
#include "VeskPresets/PresetPalette.hpp"
#include "VeskRules/Catalog/ShortcutNotation.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <map>

namespace kestrune {
namespace {

using namespace FactoryGroupChecks;
using Texts = std::vector<std::string>;
using enum KeyControl;

// Builds a knob function from two key codes, the counterclockwise one first, with the middle field
// of each side left at its default. Swapping the two sides gives a different function, so
// direction is part of the comparison.
KnobFunction pair(std::uint16_t counterClockwise, std::string ccwLabel, std::uint16_t clockwise,
                  std::string cwLabel) {
    return KnobFunction::customPair({counterClockwise, {}, std::move(ccwLabel)},
                                    {clockwise, {}, std::move(cwLabel)});
}

TEST(FactoryDesign, GroupOrderAndShape) {
    const FactoryList& all = FactoryDesign::all();
    // The two situations that name their apps are checked on their own below.
    std::vector<FactoryPreset> common;
    // Leaves 23 of the 25 presets for the shared shape check. The two are filtered by id, so
    // renaming either one here would send it back into a check that does not fit it.
    std::ranges::copy_if(all, std::back_inserter(common), [](const FactoryPreset& preset) {
        return preset.document.id != "premiere-pro" && preset.document.id != "davinci-resolve";
    });
    expectCommonShape(common, PresetCategory::design);
    EXPECT_EQ(idsOf(all), (Texts{"figma",
                                 "sketch",
                                 "photoshop",
                                 "illustrator",
                                 "lightroom-classic",
                                 "affinity-designer",
                                 "affinity-photo",
                                 "affinity-publisher",
                                 "pixelmator-pro",
                                 "blender",
                                 "cinema-4d",
                                 "canva",
                                 "figma-navegador",
                                 "premiere-pro",
                                 "after-effects",
                                 "final-cut-pro",
                                 "davinci-resolve",
                                 "imovie",
                                 "capcut",
                                 "logic-pro",
                                 "garageband",
                                 "ableton-live",
                                 "fl-studio",
                                 "audacity",
                                 "obs-studio"}));
    EXPECT_EQ(all.back(), FactoryDesignVideoAudio::obsStudio());

    // An app preset's app carries the preset's name.
    EXPECT_EQ(FactoryDesign::photoshop().document.apps,
              (std::vector<AppReference>{{"com.adobe.Photoshop", "Adobe Photoshop"}}));
    // The two situations that name their apps; the validator refuses a bundle ID twice, not a name.
    const std::vector<AppReference>& premiere = FactoryDesignVideoAudio::premierePro().document.apps;
    // back() needs a non-empty list, so a wrong count ends the test before it is called.
    ASSERT_EQ(premiere.size(), 4U);
    EXPECT_EQ(premiere.back(), (AppReference{"com.adobe.PremierePro.26", "Adobe Premiere Pro"}));
    // Two editions of one product, told apart by bundle identifier, and here by name as well.
    EXPECT_EQ(FactoryDesignVideoAudio::davinciResolve().document.apps,
              (std::vector<AppReference>{
                  {"com.blackmagic-design.DaVinciResolveLite", "DaVinci Resolve"},
                  {"com.blackmagic-design.DaVinciResolveAppStore", "DaVinci Resolve Studio"}}));
    EXPECT_EQ(FactoryDesign::figmaWeb().document.translations.at("en").name, "Figma (browser)");

    // Keys a preset leaves free stay out of its document, between assigned ones too.
    const std::map<std::string, std::string> bound{
        {"figma", "F1-F2 F4-F12 Del PgUp PgDn Knob"},
        {"sketch", "F1-F3 F5-F12 Knob"},
        {"photoshop", "F1-F9 F11-F12 Del PgUp PgDn End Knob"},
        {"illustrator", "F1-F10 F12 PgUp PgDn Knob"},
        {"blender", "F1-F10 F12 Del Knob"},
        {"premiere-pro", "F1-F3 F5-F10 F12 Del PgUp PgDn End Knob"},
        {"after-effects", "F1-F12 Del PgUp PgDn End Knob"},
        {"final-cut-pro", "F1-F12 Del PgUp PgDn End Knob"},
    };
    for (const FactoryPreset& preset : all) {
        const PresetDocument& document = preset.document;
        // The table covers a selection of the group. A preset without an entry skips this
        // comparison but still goes through the knob checks below.
        if (bound.contains(document.id)) {
            EXPECT_EQ(boundKeys(document), bound.at(document.id)) << document.id;
        }
        // Every knob press of the group steps the knob, labelled alike and unlit.
        EXPECT_EQ(document.keys.at(knobPress), Action::knobNextMode()) << document.id;
        EXPECT_EQ(document.translations.at("es").keyLabels.at(knobPress), "Siguiente modo") << document.id;
        // No entry in keyColors is what leaves the key unlit; an entry holding some dark colour
        // would not pass.
        EXPECT_FALSE(document.keyColors.contains(knobPress)) << document.id;
        EXPECT_TRUE(document.lightSchemes.empty()) << document.id;
    }
}

TEST(FactoryDesign, BothFigmaPresetsShareOneBody) {
    const PresetDocument& app = FactoryDesign::figma().document;
    const PresetDocument& web = FactoryDesign::figmaWeb().document;
    // The two presets must match in keys, labels, colours, knob and accent, so an edit to the body
    // has to show up in both.
    EXPECT_EQ(app.keys, web.keys);
    EXPECT_EQ(app.keyLabels, web.keyLabels);
    EXPECT_EQ(app.keyColors, web.keyColors);
    EXPECT_EQ(app.knob, web.knob);
    EXPECT_EQ(app.accent, web.accent);
    // Compares the English key labels and not the whole translation, because the names differ: the
    // browser one is "Figma (browser)".
    EXPECT_EQ(app.translations.at("en").keyLabels, web.translations.at("en").keyLabels);
    // Here the two part ways: one is tied to the Figma app, the other is a situation that names no
    // app, as a browser tab has no bundle identifier to match.
    EXPECT_EQ(app.scope, PresetScope::app);
    EXPECT_EQ(web.scope, PresetScope::situation);
    EXPECT_TRUE(web.apps.empty());
    EXPECT_EQ(app.accent, RGBColor(0xA259FF));
}

TEST(FactoryDesign, NotationsKnobsAndColours) {
    // Key names that are easy to get wrong: the backslash, Return, Space, Tab and the real F12.
    EXPECT_EQ(FactoryDesign::figma().document.keys.at(f11), shortcut("⌘\\"));
    EXPECT_EQ(FactoryDesign::figma().document.keys.at(f12), shortcut("⌥⌘↩"));
    const PresetDocument& blender = FactoryDesign::blender().document;
    EXPECT_EQ(blender.keys.at(f1), shortcut("⇥"));
    EXPECT_EQ(blender.keys.at(f10), shortcut("␣"));
    EXPECT_EQ(blender.keys.at(f12), shortcut("F12"));
    // Guards the check above it: if the parser read both names as the same key, comparing F12 with
    // itself would prove nothing.
    EXPECT_NE(*ShortcutNotation::combo("F12"), *ShortcutNotation::combo("F11"));
    EXPECT_EQ(FactoryDesign::lightroomClassic().document.keys.at(f11), shortcut("\\"));

    // Stepping photo by photo, and frame steps with the minus and equals keys.
    EXPECT_EQ(FactoryDesign::lightroomClassic().document.knob,
              PresetKnob::cycling({pair(123, "←", 124, "→"), KnobFunction::of(KnobFunctionKind::zoom)}));
    // Three modes in the order the knob press steps through them. The second is a custom pair:
    // turning left sends the minus key and turning right the equals key.
    EXPECT_EQ(FactoryDesignVideoAudio::premierePro().document.knob,
              PresetKnob::cycling({KnobFunction::of(KnobFunctionKind::frameStep), pair(27, "-", 24, "="),
                                   KnobFunction::of(KnobFunctionKind::scrollHorizontal)}));
    const PresetDocument& obs = FactoryDesignVideoAudio::obsStudio().document;
    // A fixed knob stays on one function, here volume, yet the press is still bound to the
    // next-mode action like in the rest of the group.
    EXPECT_EQ(obs.knob, PresetKnob::fixed(KnobFunction::of(KnobFunctionKind::volume), 1.0));
    EXPECT_EQ(obs.keys.at(knobPress), Action::knobNextMode());

    // Editors without a shortcut of their own use the built-in zoom and undo.
    const PresetDocument& iMovie = FactoryDesignVideoAudio::iMovie().document;
    EXPECT_EQ(iMovie.keys.at(f5), Action::builtin(BuiltinAction::zoomOut));
    // The label ends in U+2212, the real minus sign, so an ASCII hyphen typed in its place would
    // not compare equal.
    EXPECT_EQ(iMovie.keyLabels.at(f5), "Zoom \u2212");
    EXPECT_EQ(FactoryDesignVideoAudio::audacity().document.keys.at(f11),
              Action::builtin(BuiltinAction::redo));

    EXPECT_EQ(FactoryDesign::lightroomClassic().document.keyColors.at(f3), KeyColor::white);
    EXPECT_EQ(FactoryDesignVideoAudio::davinciResolve().document.keyColors.at(f5), PresetPalette::teal);

    // One Portuguese label, different English ones.
    EXPECT_EQ(FactoryDesign::photoshop().document.translations.at("en").keyLabels.at(f6), "Type");
    EXPECT_EQ(FactoryDesign::sketch().document.translations.at("en").keyLabels.at(f7), "Text");

    const PresetDocument& logic = FactoryDesignVideoAudio::logicPro().document;
    const PresetDocument& garageBand = FactoryDesignVideoAudio::garageBand().document;
    // The two editors must agree on actions and labels for F1 to F8. Later keys are not compared,
    // so they are free to differ.
    for (const KeyControl control : {f1, f2, f3, f4, f5, f6, f7, f8}) {
        EXPECT_EQ(logic.keys.at(control), garageBand.keys.at(control)) << label(control);
        EXPECT_EQ(logic.keyLabels.at(control), garageBand.keyLabels.at(control)) << label(control);
    }
}

} // namespace
} // namespace kestrune
