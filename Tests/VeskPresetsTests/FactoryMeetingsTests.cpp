/*
 * Checks the meeting presets in two passes. The first fixes the order, bound keys, scope and knob
 * of the whole group; the second compares the knob press with the key it repeats, then looks at
 * the Google Meet light scheme and a few single values. Expected data sits in maps keyed by preset
 * id, so a renamed id has to change in each of them.
 */
#include "FactoryGroupChecks.hpp"
#include "VeskPresets/Factory/FactoryMeetings.hpp"
#include "VeskPresets/PresetPalette.hpp"
#include "VeskRules/Catalog/ShortcutNotation.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace kestrune {
namespace {

using namespace FactoryGroupChecks;
using Texts = std::vector<std::string>;

TEST(FactoryMeetings, GroupOrderKindsAndBoundKeys) {
    const FactoryList& all = FactoryMeetings::all();
    expectCommonShape(all, PresetCategory::meetings);
    EXPECT_EQ(idsOf(all), (Texts{"google-meet", "granola", "zoom", "microsoft-teams", "jitsi-meet",
                                 "reuniao-qualquer-app", "apresentacao"}));
    // The same list without its first two entries, google-meet and granola, in the same order.
    EXPECT_EQ(idsOf(FactoryMeetings::otherMeetingPresets()),
              (Texts{"zoom", "microsoft-teams", "jitsi-meet", "reuniao-qualquer-app", "apresentacao"}));
    const std::map<std::string, std::string> expected{
        {"google-meet", "F1-F7 F12 Knob"},
        {"granola", "F1-F3"},
        {"zoom", "F1-F11 Knob"},
        {"microsoft-teams", "F1-F5 F10 F12 Knob"},
        {"jitsi-meet", "F1-F6 F12 Knob"},
        {"reuniao-qualquer-app", "F1-F10 F12 Knob"},
        {"apresentacao", "F1-F8 F12 Knob"},
    };
    for (const FactoryPreset& preset : all) {
        const PresetDocument& document = preset.document;
        EXPECT_EQ(boundKeys(document), expected.at(document.id)) << document.id;
        // Zoom and Teams are the two tied to an application. expectCommonShape links scope to the
        // app list, so these two name exactly one app and the situation presets name none.
        EXPECT_EQ(document.scope, document.id == "zoom" || document.id == "microsoft-teams"
                                      ? PresetScope::app
                                      : PresetScope::situation)
            << document.id;
        // Every knob turns one fixed function.
        ASSERT_TRUE(document.knob.has_value()) << document.id;
        EXPECT_FALSE(document.knob->cycles) << document.id;
    }
    EXPECT_EQ(FactoryMeetings::teams().document.apps,
              (std::vector<AppReference>{{"com.microsoft.teams2", "Microsoft Teams"}}));
}

TEST(FactoryMeetings, KnobPressRepeatsAKeyAndTheMeetSchemeFollowsTheKeys) {
    // Granola has no row because it binds F1 to F3 and not the knob press. The presentation preset
    // repeats F3, the others F1.
    const std::map<std::string, KeyControl> repeated{
        {"google-meet", KeyControl::f1},          {"zoom", KeyControl::f1},
        {"microsoft-teams", KeyControl::f1},      {"jitsi-meet", KeyControl::f1},
        {"reuniao-qualquer-app", KeyControl::f1}, {"apresentacao", KeyControl::f3},
    };
    for (const auto& [id, control] : repeated) {
        const auto& all = FactoryMeetings::all();
        const auto found =
            std::ranges::find(all, id, [](const FactoryPreset& preset) { return preset.document.id; });
        // Stops the test before found is dereferenced, since an unknown id would leave it at
        // end().
        ASSERT_NE(found, all.end()) << id;
        const PresetDocument& document = found->document;
        // Action, Portuguese label and English label must all match the repeated key; only the
        // colour is left off the knob press.
        EXPECT_EQ(document.keys.at(KeyControl::knobPress), document.keys.at(control)) << id;
        EXPECT_EQ(document.keyLabels.at(KeyControl::knobPress), document.keyLabels.at(control)) << id;
        EXPECT_EQ(document.translations.at("en").keyLabels.at(KeyControl::knobPress),
                  document.translations.at("en").keyLabels.at(control))
            << id;
        EXPECT_FALSE(document.keyColors.contains(KeyControl::knobPress)) << id;
    }
    // Together with the loop above this also fixes F1 of the preset as mute, since both keys must
    // hold the same action.
    EXPECT_EQ(FactoryMeetings::anyMeeting().document.keys.at(KeyControl::knobPress),
              Action::builtin(BuiltinAction::mute));
    // Jitsi's own letters, without modifiers.
    EXPECT_EQ(FactoryMeetings::jitsiMeet().document.keys.at(KeyControl::f1),
              Action::shortcut(*ShortcutNotation::combo("M")));

    const PresetDocument& meet = FactoryMeetings::googleMeet().document;
    EXPECT_EQ(meet.accent, std::nullopt);
    ASSERT_EQ(meet.lightSchemes.size(), 1U);
    EXPECT_EQ(meet.lightSchemes[0].name, "Reunião");
    EXPECT_EQ(meet.lightSchemes[0].nameTranslations.at("en"), "Meeting");
    // The scheme repeats the key colours entry for entry. The preset binds nine keys, F1 to F7,
    // F12 and the knob press, and the last has no colour, which leaves eight.
    EXPECT_EQ(meet.lightSchemes[0].colors, meet.keyColors);
    EXPECT_EQ(meet.lightSchemes[0].colors.size(), 8U);
    EXPECT_EQ(meet.lightSchemes[0].colors.at(KeyControl::f12), PresetPalette::red);
    EXPECT_EQ(meet.lightSchemes[0].otherKeys, OtherKeysLight::off);
    EXPECT_EQ(meet.lightSchemes[0].brightness, 6);

    EXPECT_EQ(FactoryMeetings::presentation().document.keyColors.at(KeyControl::f3), KeyColor::white);
    EXPECT_EQ(FactoryMeetings::granola().document.accent, RGBColor(0x111111));
    // The minus sign, not a hyphen.
    EXPECT_EQ(FactoryMeetings::anyMeeting().document.keyLabels.at(KeyControl::f2), "Volume \u2212");
}

} // namespace
} // namespace kestrune
