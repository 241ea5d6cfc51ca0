/*
 * Pins the media presets, with most attention to what pressing the knob does. The first test fixes
 * the group's order, its common shape and the gaps between bound keys. The second splits the
 * presets by whether they have a play key: with one, the knob press must repeat it, and without
 * one it must move to the next knob mode. Single presets are then sampled for volume keys, knob
 * settings and translations.
 */
#include "FactoryGroupChecks.hpp"
#include "VeskPresets/Factory/FactoryMedia.hpp"
#include "VeskPresets/PresetPalette.hpp"

#include <gtest/gtest.h>
#include <map>

namespace kestrune {
namespace {

using namespace FactoryGroupChecks;
using Texts = std::vector<std::string>;
using enum KeyControl;

TEST(FactoryMedia, GroupOrderKindsAndBoundKeys) {
    const FactoryList& all = FactoryMedia::all();
    expectCommonShape(all, PresetCategory::media);
    EXPECT_EQ(idsOf(all),
              (Texts{"spotify", "apple-music", "podcasts", "apple-tv", "iina", "vlc", "youtube", "netflix",
                     "kindle", "livros", "fotos", "previsualizacao", "quicktime-player"}));
    for (const FactoryPreset& preset : all) {
        EXPECT_TRUE(preset.document.keys.contains(knobPress)) << preset.document.id;
    }
    // Keys a preset leaves free between assigned ones stay out of its document.
    EXPECT_EQ(boundKeys(FactoryMedia::youtube().document).substr(0, 11), "F1-F8 F10-F");
    // Cutting the text at nine characters pins the gap, F4 and F5 here, and leaves open where the
    // second run ends.
    EXPECT_EQ(boundKeys(FactoryMedia::appleMusic().document).substr(0, 9), "F1-F3 F6-");
    EXPECT_EQ(boundKeys(FactoryMedia::preview().document).substr(0, 9), "F1-F2 F7-");

    // Names that read the same in every language, about texts that do not.
    const PresetDocument& books = FactoryMedia::books().document;
    EXPECT_EQ(books.apps, (std::vector<AppReference>{{"com.apple.iBooksX", "Livros"}}));
    EXPECT_EQ(books.translations.at("en").name, "Livros");
    // The name is the same in both languages, so only a differing description shows that the
    // English text is really translated.
    EXPECT_NE(books.translations.at("en").description, books.description);
    EXPECT_EQ(FactoryMedia::preview().document.apps.front().name, "Pré-visualização");
}

TEST(FactoryMedia, PlaybackVolumeAndKnobs) {
    // The knob press repeats the play key where there is one.
    const std::map<std::string, KeyControl> playKey{
        {"spotify", f2}, {"apple-music", f2}, {"podcasts", f2}, {"apple-tv", f2},        {"iina", f2},
        {"vlc", f2},     {"youtube", f2},     {"netflix", f2},  {"quicktime-player", f2}};
    for (const FactoryPreset& preset : FactoryMedia::all()) {
        const PresetDocument& document = preset.document;
        SCOPED_TRACE(document.id);
        const auto play = playKey.find(document.id);
        // Four presets have no row: kindle, livros, fotos and previsualizacao. Their knob press
        // moves to the next knob mode, and continue skips the play checks, which would not fit
        // them.
        if (play == playKey.end()) {
            EXPECT_EQ(document.keys.at(knobPress), Action::knobNextMode());
            continue;
        }
        EXPECT_EQ(document.keyLabels.at(knobPress), "Tocar/pausar");
        EXPECT_FALSE(document.keyColors.contains(knobPress));
        // Whichever F-key carries the play label holds the same action.
        bool found = false;
        // The play key is found by its label. The knob press carries the same label, so it is left
        // out of the search; otherwise it would match itself, and found would be true even with no
        // play key on the board.
        for (const auto& [control, text] : document.keyLabels) {
            if (control != knobPress && text == "Tocar/pausar") {
                EXPECT_EQ(document.keys.at(control), document.keys.at(knobPress));
                found = true;
            }
        }
        EXPECT_TRUE(found);
    }
    EXPECT_EQ(FactoryMedia::spotify().document.keys.at(knobPress), Action::builtin(BuiltinAction::playPause));
    EXPECT_EQ(FactoryMedia::youtube().document.keys.at(knobPress), shortcut("K"));
    EXPECT_EQ(FactoryMedia::spotify().document.keyColors.at(f2), KeyColor::spotifyGreen);

    // Volume keys are white, built-in or a shortcut of the player.
    const PresetDocument& vlc = FactoryMedia::vlc().document;
    EXPECT_EQ(vlc.keys.at(f9), shortcut("⌘↓"));
    EXPECT_EQ(vlc.keyColors.at(f9), KeyColor::white);
    EXPECT_EQ(FactoryMedia::spotify().document.keys.at(f8), Action::builtin(BuiltinAction::volumeDown));
    EXPECT_EQ(FactoryMedia::spotify().document.keyColors.at(f8), KeyColor::white);

    const KnobFunction arrows = KnobFunction::customPair({123, {}, "←"}, {124, {}, "→"});
    // Kindle's whole knob is compared, so an extra mode fails here. Photos is checked on its first
    // mode only, and the preview preset on its number of modes.
    EXPECT_EQ(FactoryMedia::kindle().document.knob,
              PresetKnob::cycling({arrows, KnobFunction::of(KnobFunctionKind::scrollVertical)}));
    EXPECT_EQ(FactoryMedia::photos().document.knob->modes.front().function, arrows);
    EXPECT_EQ(FactoryMedia::podcasts().document.knob,
              PresetKnob::fixed(KnobFunction::of(KnobFunctionKind::volume), 1.0));
    EXPECT_EQ(FactoryMedia::preview().document.knob->modes.size(), 3U);

    // Same Portuguese, another English label.
    EXPECT_EQ(vlc.translations.at("en").keyLabels.at(f6), "Subtitles");
    EXPECT_EQ(FactoryMedia::youtube().document.translations.at("en").keyLabels.at(f6), "Captions");
}

} // namespace
} // namespace kestrune
