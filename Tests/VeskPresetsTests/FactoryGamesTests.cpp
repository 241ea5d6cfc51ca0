/*
 * Pins the built-in game presets against literal values: their order, the keys each one binds,
 * their knobs and the web pages they open. The first test walks the whole group through the shared
 * shape check and a table keyed by preset id; the others mostly fetch single presets and sample
 * keys, labels and colours. The presets are only read here, so the tests do not depend on their
 * order.
 */
#include "FactoryGroupChecks.hpp"
#include "VeskPresets/Factory/FactoryGames.hpp"
#include "VeskPresets/PresetPalette.hpp"
#include "VeskRules/Catalog/ShortcutNotation.hpp"

#include <gtest/gtest.h>
#include <map>

namespace kestrune {
namespace {

using namespace FactoryGroupChecks;
using Texts = std::vector<std::string>;
using enum KeyControl;

TEST(FactoryGames, GroupOrderKindsAndBoundKeys) {
    const FactoryList& all = FactoryGames::all();
    expectCommonShape(all, PresetCategory::games);
    EXPECT_EQ(idsOf(all), (Texts{"steam", "discord", "epic-games", "battle-net", "geforce-now", "xbox-cloud",
                                 "minecraft-java", "twitch", "parsec", "moonlight-game-stream", "apple-games",
                                 "jogos-generico"}));

    // boundKeys joins neighbouring function keys into one range and leaves the other keys
    // separate. Minecraft shows both: F5 stands alone because F4 and F6 are free, and Del, PgUp,
    // PgDn and End stay apart although they follow each other. An id with no row makes at() throw,
    // so a new preset needs a row here as well as an entry in the id list.
    const std::map<std::string, std::string> bound{
        {"steam", "F1-F4 F9-F12"},
        {"discord", "F1-F10 Knob"},
        {"epic-games", "F1-F2 F9-F12"},
        {"battle-net", "F2-F3 F9-F12"},
        {"geforce-now", "F1 F7-F12"},
        {"xbox-cloud", "F1-F2 F7-F12"},
        {"minecraft-java", "F1-F3 F5 F11 Del PgUp PgDn End"},
        {"twitch", "F1-F3 F7 F9-F10 F12"},
        {"parsec", "F1 F7-F12"},
        {"moonlight-game-stream", "F1-F7 F9-F10 F12"},
        {"apple-games", "F1 F7-F12"},
        {"jogos-generico", "F1-F9"},
    };
    for (const FactoryPreset& preset : all) {
        const PresetDocument& document = preset.document;
        EXPECT_EQ(boundKeys(document), bound.at(document.id)) << document.id;
        // Only Discord cycles; every other knob is one fixed function.
        EXPECT_EQ(document.knob->cycles, document.id == "discord") << document.id;
        // Comparing two booleans checks both directions: the generic preset must carry a scheme
        // and the other eleven must carry none.
        EXPECT_EQ(document.lightSchemes.empty(), document.id != "jogos-generico") << document.id;
    }
    EXPECT_EQ(FactoryGames::minecraft().document.knob,
              PresetKnob::fixed(KnobFunction::of(KnobFunctionKind::scrollVertical), 1.0));
    // The one app whose name is not the preset's.
    EXPECT_EQ(FactoryGames::appleGames().document.apps,
              (std::vector<AppReference>{{"com.apple.games", "Games"}}));
}

TEST(FactoryGames, SharedKeySetsLandWhereTheyBelong) {
    const PresetDocument& parsec = FactoryGames::parsec().document;
    EXPECT_EQ(parsec.keys.at(f7), Action::builtin(BuiltinAction::brightnessDown));
    EXPECT_EQ(parsec.keys.at(f9), Action::shortcut(*ShortcutNotation::combo("⇧⌘4")));
    EXPECT_EQ(parsec.keys.at(f10), Action::shortcut(*ShortcutNotation::combo("⇧⌘5")));
    EXPECT_EQ(parsec.keys.at(f11), Action::builtin(BuiltinAction::fullScreen));
    EXPECT_EQ(parsec.keyLabels.at(f12), "Mutar o som");
    EXPECT_EQ(parsec.keyColors.at(f10), PresetPalette::red);

    // Twitch takes the capture keys without the rest of the session.
    const PresetDocument& twitch = FactoryGames::twitch().document;
    // The preset's own keyLabels hold the Portuguese text, and translations holds the others by
    // language code. A missing English entry makes at() throw, which fails the test.
    EXPECT_EQ(twitch.translations.at("en").keyLabels.at(f9), "Area screenshot");
    EXPECT_EQ(twitch.keys.at(f12), Action::builtin(BuiltinAction::mute));

    // Minecraft posts the function keys themselves; full screen is a shortcut there, not the built-in.
    const PresetDocument& minecraft = FactoryGames::minecraft().document;
    EXPECT_EQ(minecraft.keys.at(f11), Action::shortcut(*ShortcutNotation::combo("F11")));
    EXPECT_EQ(minecraft.keyColors.at(f11), PresetPalette::teal);
    EXPECT_EQ(minecraft.keys.at(f3), Action::shortcut(*ShortcutNotation::combo("F3")));
}

TEST(FactoryGames, WebPagesAreHttpsWithoutTheSelection) {
    // Addresses are gathered in preset order, then in key order within a preset, and compared as
    // one list. Moving a page to another key can therefore fail this test even when no address
    // changed.
    Texts addresses;
    for (const FactoryPreset& preset : FactoryGames::all()) {
        for (const auto& [control, action] : preset.document.keys) {
            // The pointer is null for an action of another kind, so keys that do not open a page
            // are skipped.
            if (const auto* open = action.as<Action::OpenURL>()) {
                addresses.push_back(open->address);
            }
        }
    }
    EXPECT_EQ(
        addresses,
        (Texts{"https://store.steampowered.com/", "https://steamcommunity.com/",
               "https://store.epicgames.com/", "https://store.epicgames.com/free-games",
               "https://shop.battle.net/", "https://account.battle.net/", "https://play.geforcenow.com/",
               "https://www.xbox.com/play", "https://www.xbox.com/xbox-game-pass",
               "https://www.twitch.tv/directory/following", "https://www.twitch.tv/directory",
               "https://dashboard.twitch.tv/", "https://web.parsec.app/"}));
}

TEST(FactoryGames, TheGenericPresetLightsItsOwnScheme) {
    const PresetDocument& generic = FactoryGames::generic().document;
    ASSERT_EQ(generic.lightSchemes.size(), 1U);
    const PresetLightScheme& scheme = generic.lightSchemes.front();
    EXPECT_EQ(scheme.name, "Gamer");
    EXPECT_EQ(scheme.nameTranslations, (LanguageTextMap{{"en", "Gamer"}, {"es", "Gamer"}}));
    EXPECT_EQ(scheme.otherKeys, OtherKeysLight::off);
    EXPECT_EQ(scheme.brightness, 8);
    // Nine is also the number of keys the preset binds, F1 to F9, so a key added there calls for a
    // look at the scheme.
    EXPECT_EQ(scheme.colors.size(), 9U);
    EXPECT_EQ(scheme.colors.at(f2), PresetPalette::red);
    EXPECT_EQ(scheme.colors.at(f9), PresetPalette::blue);
    // The key colours are the preset's own, apart from the scheme.
    EXPECT_EQ(generic.keyColors.at(f2), PresetPalette::cyan);
}

} // namespace
} // namespace kestrune
