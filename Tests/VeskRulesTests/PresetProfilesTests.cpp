/*
 * Checks the conversion between preset documents and profiles in both directions. One test turns a
 * single document, edited between calls, into several profiles; the other turns a single profile,
 * with its kind changed between calls, back into documents. Each test draws its ids from one
 * SequenceUuidGenerator, so what is compared there is whether ids differ, not their values. The
 * reverse conversion returns two things together: the document and the controls whose actions it
 * left out.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "PresetSamples.hpp"
#include "VeskRules/Presets/PresetProfiles.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(PresetProfiles, PresetToProfile) {
    SequenceUuidGenerator ids;
    PresetDocument document = testing::samplePreset();
    // A blank emoji, like the blank custom name passed below, has to arrive as nullopt and not as
    // a string of spaces.
    document.emoji = "  ";
    // An accent alone is enough to give the profile a style; the design then comes out as
    // standard.
    document.accent = RGBColor(0xE53935);
    document.keyColors[KeyControl::f2] = KeyColor::white;
    document.keyLabels[KeyControl::f1] = "Nova";
    document.lightSchemes.push_back({.name = "Foco"});
    // A fixed knob with two modes is a shape PresetValidator reports, yet makeProfile still
    // accepts it: the rotation does not cycle and its first mode keeps sensitivity 2.0.
    document.knob = PresetKnob{false,
                               {{KnobFunction::of(KnobFunctionKind::volume), 2.0, false},
                                {KnobFunction::of(KnobFunctionKind::zoom), 1.0, true}}};
    const Profile profile = PresetProfiles::makeProfile(document, ProfileKind::global(), "  ", ids);
    EXPECT_EQ(profile.keys, document.keys);
    EXPECT_EQ(profile.customName, std::nullopt);
    EXPECT_EQ(profile.emoji, std::nullopt);
    EXPECT_EQ(profile.style, (ProfileStyle{RGBColor(0xE53935), ProfileTypeDesign::standard}));
    EXPECT_EQ(profile.keyColors, document.keyColors);
    ASSERT_TRUE(profile.knobRotation.has_value());
    EXPECT_FALSE(profile.knobRotation->cycles());
    EXPECT_EQ(profile.knobRotation->modes()[0].sensitivity, 2.0);

    // The same document and generator must give fresh ids to the profile and to its knob modes, or
    // two profiles made from one preset would collide. The name is also trimmed here.
    const Profile again = PresetProfiles::makeProfile(document, ProfileKind::global(), " Notas ", ids);
    EXPECT_NE(again.id, profile.id);
    EXPECT_NE(again.knobRotation->modes()[0].id, profile.knobRotation->modes()[0].id);
    EXPECT_EQ(again.customName, "Notas");

    // Without an accent, a design other than standard still yields a style. Once both are at their
    // defaults, as in the last check of this test, the style is nullopt.
    document.accent.reset();
    document.typeDesign = ProfileTypeDesign::serif;
    document.knob = PresetKnob{true, {}};
    const Profile serif = PresetProfiles::makeProfile(document, ProfileKind::global(), "x", ids);
    EXPECT_EQ(serif.style, (ProfileStyle{std::nullopt, ProfileTypeDesign::serif}));
    EXPECT_TRUE(serif.knobRotation->cycles());
    EXPECT_TRUE(serif.knobRotation->modes().empty());
    document.typeDesign = ProfileTypeDesign::standard;
    EXPECT_EQ(PresetProfiles::makeProfile(document, ProfileKind::global(), "x", ids).style, std::nullopt);
}

TEST(PresetProfiles, ProfileToPreset) {
    SequenceUuidGenerator ids;
    Profile profile;
    profile.kind = ProfileKind::custom({});
    std::vector<AppReference> apps;
    // Ten apps go in and eight come out, which matches the limit the validator puts on a
    // document's app list.
    for (int index = 0; index < 10; ++index) {
        apps.push_back({"com.example.a" + std::to_string(index), "A"});
    }
    profile.kind = ProfileKind::custom(apps);
    // The path and the routine are left out and reported in control order, f3 then f7; the
    // shortcut on f9 is the one key that stays.
    profile.keys = {{KeyControl::f3, Action::openPath("/x")},
                    {KeyControl::f7, Action::runRoutine(Uuid{})},
                    {KeyControl::f9, Action::shortcut(testing::combo("⌘C"))}};
    profile.knobRotation =
        KnobRotation::fixed({ids.next(), KnobFunction::of(KnobFunctionKind::zoom), 2.5, false});
    profile.boardColors[LightKey::esc] = KeyColor::white;

    const PresetFromProfile made =
        PresetProfiles::from(profile, "x", " Meu ", "⭐", PresetCategory::work, "d", std::nullopt);
    EXPECT_EQ(made.leftOut, (std::vector<KeyControl>{KeyControl::f3, KeyControl::f7}));
    EXPECT_EQ(made.document.keys.size(), 1U);
    EXPECT_EQ(made.document.scope, PresetScope::situation);
    EXPECT_EQ(made.document.apps.size(), 8U);
    EXPECT_EQ(made.document.name, "Meu");
    EXPECT_EQ(made.document.knob,
              (PresetKnob{false, {{KnobFunction::of(KnobFunctionKind::zoom), 2.5, false}}}));

    // The profile's kind decides the scope: an app profile gives app scope with just that app,
    // while the custom one above gave a situation. A global profile lists no apps.
    profile.kind = ProfileKind::app({"com.example.Notes", "Notes"});
    const PresetFromProfile forApp =
        PresetProfiles::from(profile, "x", "N", "", PresetCategory::work, "", "Ana");
    EXPECT_EQ(forApp.document.scope, PresetScope::app);
    EXPECT_EQ(forApp.document.apps, (std::vector<AppReference>{{"com.example.Notes", "Notes"}}));
    profile.kind = ProfileKind::global();
    EXPECT_TRUE(
        PresetProfiles::from(profile, "x", "N", "", PresetCategory::work, "", "Ana").document.apps.empty());
}

} // namespace
} // namespace kestrune
