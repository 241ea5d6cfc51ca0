/*
 * Checks the computed looks of keycaps, knob faces and small keyboard pictures as plain numbers:
 * colours, opacities, insets and sizes, with no painting. Where a look depends on the theme, a
 * test resolves one, takes its keyboard tones and expects fixed shares of them, so the checks
 * follow the palette instead of repeating colour values. Configurable keys and knobs take a longer
 * path: a configuration is edited, resolved for one profile, wrapped in a presentation and only
 * then turned into a look. The editing functions return a new configuration, so each result has to
 * be kept for the next step to see it.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"
#include "VeskUI/Design/ThemeResolver.hpp"
#include "VeskUI/Keyboard/KeycapStyle.hpp"
#include "VeskUI/Keyboard/KnobFaceStyle.hpp"
#include "VeskUI/Keyboard/Views/LookKeycap.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <array>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

// The setting and the scheme argument both say dark, so the two agree whichever one is followed.
// Glow is on because the ring and legend checks below expect shares of the theme's own glow tones.
ResolvedTheme darkGlowingTheme() {
    AppearanceSettings settings = AppearanceSettings::defaults();
    settings.mode = AppearanceMode::dark;
    settings.glow = true;
    return ThemeResolver::resolve(settings, ThemeScheme::dark, fallbackAccent);
}

// Compares channel by channel with a small tolerance, because the tones come out of divisions and
// products such as 0.3 / 0.5 or 0.8 * 0.7, whose last bits need not match a literal. A channel
// that differs does not stop the others from being reported.
void expectTone(const Tone& actual, const Tone& expected, const char* what) {
    EXPECT_NEAR(actual.red, expected.red, 1e-9) << what;
    EXPECT_NEAR(actual.green, expected.green, 1e-9) << what;
    EXPECT_NEAR(actual.blue, expected.blue, 1e-9) << what;
    EXPECT_NEAR(actual.alpha, expected.alpha, 1e-9) << what;
}

// The global profile binds F5 and F6 (F6 to a key that cannot run); the app profile binds F7 itself
// and gives F8 its own key back.
class KeyboardSample {
public:
    // Order matters: the global profile's id is read from the factory configuration before
    // anything is bound to it, and the app profile has an id only once it has been added. Only F5,
    // F7 and F8 are edited here; every other control stays as the factory configuration has it.
    KeyboardSample() {
        configuration = Configuration::factory(ids);
        global = configuration.globalProfile().id;
        configuration = settingAction(configuration, Action::builtin(BuiltinAction::missionControl),
                                      KeyControl::f5, global);
        const AddedProfile app = addingAppProfile(configuration, {"org.example.Editor", "Editor"}, ids);
        configuration = app.configuration;
        editor = app.profileID;
        configuration =
            settingAction(configuration, Action::builtin(BuiltinAction::undo), KeyControl::f7, editor);
        configuration = settingAction(configuration, Action::original(), KeyControl::f8, editor);
    }

    // Resolves anew on each call, so a test that replaces the configuration gets keys from the new
    // one. The profile must exist in it, since the result of the lookup is dereferenced unchecked.
    KeyPresentation key(KeyControl control, const Uuid& profileID) const {
        return KeyPresentation(control, ProfileResolver::resolve(configuration, profileID),
                               *configuration.profile(profileID), configuration.routines);
    }

    // One generator serves both the factory configuration and the added profile, so their ids are
    // drawn from a single sequence.
    SequenceUuidGenerator ids;
    // Open to change: the colour rim test swaps in edited copies after construction.
    Configuration configuration;
    Uuid global;
    Uuid editor;
};

TEST(KeycapSurfaceTests, LightTurnsIntoUnderglowAndPressingMovesTheFaceDown) {
    const KeycapColors plain{{}, {}, {}, {}, {}, {}, clearTone, std::nullopt};
    EXPECT_EQ(plain.glowing(std::nullopt, 0.7), plain);
    // The limit belongs to the dark side: a light of exactly 0.02 leaves the colours untouched,
    // while 0.021 already gives an underglow.
    EXPECT_EQ(plain.glowing(SimulatedLight{0.02, 0.02, 0.02, 0.02}, 0.7), plain);
    EXPECT_GT(plain.glowing(SimulatedLight{0.021, 0, 0, 0.021}, 0.7).underglow.alpha, 0);
    // Red clamps at 1 once the intensity is taken out; the tint stays as it was.
    KeycapColors tinted = plain;
    tinted.tint = Tone{0, 0, 1, 1};
    const KeycapColors lit = tinted.glowing(SimulatedLight{0.6, 0.3, 0, 0.5}, 0.7);
    // The light's channels carry its intensity, so they are divided by it: 0.6 / 0.5 = 1.2, held
    // at 1, and 0.3 / 0.5 = 0.6. The alpha is the intensity times the strength passed in, 0.5 *
    // 0.7 = 0.35.
    expectTone(lit.underglow, Tone{1, 0.6, 0, 0.35}, "underglow");
    EXPECT_EQ(lit.tint, tinted.tint);

    const KeycapFaceInsets rest = keycapFaceInsets(60, 0), pressed = keycapFaceInsets(60, 1);
    EXPECT_DOUBLE_EQ(rest.left, 4.5);
    // What the top inset gains the bottom inset loses, 2.1 at a unit of 60, so the face slides
    // down without being squeezed.
    EXPECT_DOUBLE_EQ(pressed.top - rest.top, 2.1);
    EXPECT_DOUBLE_EQ(rest.bottom - pressed.bottom, 2.1);
    EXPECT_DOUBLE_EQ(keycapDropShadow(60, true).radius, 1.2);
    EXPECT_DOUBLE_EQ(keycapDropShadow(60, true).offset, 0.9);
    EXPECT_DOUBLE_EQ(keycapDropShadow(60, false).offset, 2.1);
    // Halfway down, as the spring carries it: the face has moved half its way, its height kept.
    const KeycapFaceInsets halfway = keycapFaceInsets(60, 0.5);
    EXPECT_DOUBLE_EQ(halfway.top - rest.top, 1.05);
    EXPECT_DOUBLE_EQ(halfway.top + halfway.bottom, rest.top + rest.bottom);
    // The rim does not shrink in step with the key: half of the 2.7 at 60 would be 1.35, yet a key
    // of 30 keeps a width of 2.
    EXPECT_DOUBLE_EQ(keyColorRimWidth(30), 2);
    EXPECT_DOUBLE_EQ(keyColorRimWidth(60), 2.7);
}

TEST(KeycapSurfaceTests, TheSelectionRingStandsOutsideAndGlowsOnlyWhenSelected) {
    const ResolvedTheme theme = darkGlowingTheme();
    // As with the rim, a small key keeps more than its share: half of 3.6 would be 1.8, but the
    // ring stands 2.5 outside a key of 30.
    EXPECT_DOUBLE_EQ(selectionRingLook(30, 0, false, theme).outset, 2.5);
    EXPECT_DOUBLE_EQ(selectionRingLook(60, 0, false, theme).outset, 3.6);
    // With neither selection nor focus the ring still has its geometry; only its opacity hides it.
    EXPECT_EQ(selectionRingLook(60, 0, false, theme).opacity, 0);

    const SelectionRingLook focused = selectionRingLook(60, 0, true, theme);
    EXPECT_EQ(focused.opacity, 1);
    EXPECT_EQ(focused.lineWidth, 2);
    EXPECT_NEAR(focused.stroke.alpha, theme.accent.bright.alpha, 1e-12);
    // Focus alone draws the full line without a glow, which is what tells a focused key from a
    // selected one.
    EXPECT_EQ(focused.glow.tight.alpha, 0);
    const SelectionRingLook selected = selectionRingLook(60, 1, false, theme);
    EXPECT_EQ(selected.lineWidth, 2);
    EXPECT_NEAR(selected.glow.tight.alpha, theme.accent.glow.alpha * 0.55, 1e-12);
    // 13.2 is 0.22 of the unit of 60.
    EXPECT_NEAR(selected.glow.wideRadius, 13.2, 1e-12);
    // On its way in, the ring fades in with its line and glow; a focused key's ring is already there.
    const SelectionRingLook arriving = selectionRingLook(60, 0.5, false, theme);
    EXPECT_EQ(arriving.opacity, 0.5);
    // Width 1.75 halfway and 2 at the end put the start at 1.5 on a straight line: 1.5 + 0.5 *
    // 0.5.
    EXPECT_EQ(arriving.lineWidth, 1.75);
    EXPECT_NEAR(arriving.glow.tight.alpha, theme.accent.glow.alpha * 0.55 * 0.5, 1e-12);
    const SelectionRingLook focusedArriving = selectionRingLook(60, 0.5, true, theme);
    EXPECT_EQ(focusedArriving.opacity, 1);
    EXPECT_EQ(focusedArriving.lineWidth, 2);
    // Focus lifts the opacity and line width to their full values but leaves the glow to the
    // selection, so it equals that of the unfocused ring at the same moment.
    EXPECT_NEAR(focusedArriving.glow.tight.alpha, arriving.glow.tight.alpha, 1e-12);
}

TEST(ConfigurableKeycapTests, OriginDecidesTintDimmingFaceAndMarker) {
    const KeyboardSample sample;
    const ResolvedTheme theme = darkGlowingTheme();
    const KeyboardTones tones = theme.keyboardTones(true, false);
    // The two empty arguments are the key's own colour and the simulated light. With neither, the
    // underglow can come only from the tones, which lets the checks below compare it with a share
    // of the active underglow.
    const auto look = [&](KeyControl control, const Uuid& profile, ConfigurableKeycapState state = {}) {
        return configurableKeycapLook(sample.key(control, profile), state, std::nullopt, std::nullopt, tones,
                                      theme);
    };

    // Inherited from all apps on an app profile: dimmed, marked with the globe, no glow, no tint.
    const ConfigurableKeycapLook inherited = look(KeyControl::f5, sample.editor);
    EXPECT_TRUE(inherited.isDimmed);
    EXPECT_FALSE(inherited.colors.tint);
    // Dimming weakens the underglow to 28 % rather than removing it; only the glow of the legend
    // goes entirely.
    EXPECT_NEAR(inherited.colors.underglow.alpha, tones.activeUnderglow.alpha * 0.28, 1e-12);
    EXPECT_EQ(inherited.glyphOpacity, 0.42);
    EXPECT_EQ(inherited.cornerOpacity, 0.7);
    EXPECT_EQ(inherited.marker, KeycapMarker::inherited);
    EXPECT_EQ(inherited.legendGlow, clearTone);
    EXPECT_TRUE(inherited.showsGlyph);

    // The app profile's own: tinted, inked on the accent, no wash but brighter under the pointer.
    const ConfigurableKeycapLook own = look(KeyControl::f7, sample.editor, {.hover = 1});
    EXPECT_EQ(own.colors.tint, theme.accent.deep);
    EXPECT_EQ(own.legend, theme.accent.onAccent);
    EXPECT_NEAR(own.label.alpha, theme.accent.onAccent.alpha * 0.88, 1e-12);
    EXPECT_EQ(own.marker, KeycapMarker::none);
    EXPECT_EQ(own.wash, clearTone);
    EXPECT_EQ(own.brightness, 0.06);
    // Its own key given back still shows as its own.
    const ConfigurableKeycapLook givenBack = look(KeyControl::f8, sample.editor);
    // What counts is that the profile has an entry for the key, not what the entry does: the
    // original action gets a glyph and a tint just as the undo on F7 does.
    EXPECT_TRUE(givenBack.showsGlyph);
    EXPECT_TRUE(givenBack.isTinted);

    // All apps: a key without a function shows its legend with the glow; a bound one its glyph.
    const ConfigurableKeycapLook unbound = look(KeyControl::f9, sample.global);
    EXPECT_FALSE(unbound.showsGlyph);
    EXPECT_EQ(unbound.plainLegendOpacity, 0.86);
    EXPECT_EQ(unbound.legendGlow, tones.legendGlow);
    const ConfigurableKeycapLook hovered = look(KeyControl::f5, sample.global, {.hover = 1});
    EXPECT_EQ(hovered.wash, faded(theme.accent.accent, 0.18));
    // Full hover strengthens the underglow by 35 %.
    EXPECT_NEAR(hovered.colors.underglow.alpha, tones.activeUnderglow.alpha * 1.35, 1e-12);
    // A full selection takes the wash away even with the pointer fully over the key.
    EXPECT_EQ(look(KeyControl::f5, sample.global, {.selection = 1, .hover = 1}).wash, clearTone);
    // Between states, as the spring carries them: the pointer half in, the selection half gone.
    const ConfigurableKeycapLook moving =
        look(KeyControl::f5, sample.global, {.selection = 0.5, .hover = 0.5});
    // The wash grows with the hover and fades with the selection: 0.5 * (1 - 0.5) = 0.25 of its
    // full 0.18. The underglow follows the hover alone, 1 + 0.35 * 0.5 = 1.175, untouched by the
    // half selection.
    EXPECT_NEAR(moving.wash.alpha, theme.accent.accent.alpha * 0.18 * 0.25, 1e-12);
    EXPECT_NEAR(moving.colors.underglow.alpha, tones.activeUnderglow.alpha * 1.175, 1e-12);
    EXPECT_NEAR(look(KeyControl::f7, sample.editor, {.hover = 0.5}).brightness, 0.03, 1e-12);
    // The same key on the same profile carries the inherited marker above; a problem takes its
    // place, as there is one marker to a key.
    EXPECT_EQ(look(KeyControl::f5, sample.editor, {.hasProblem = true}).marker, KeycapMarker::problem);
}

TEST(ConfigurableKeycapTests, AKeysOwnColourLightsItInsteadOfTheSimulation) {
    const KeyboardSample sample;
    const ResolvedTheme theme = darkGlowingTheme();
    const KeyboardTones tones = theme.keyboardTones(true, false);
    const Tone orange{1, 0.5, 0, 1};
    const SimulatedLight blue{0, 0, 0.8, 0.8};
    // The blue light is passed on every call, so the orange results show the own colour winning
    // over it and not merely standing in for a missing light. The tone is returned by value, since
    // the look it is read from is a temporary.
    const auto underglow = [&](const Uuid& profile, std::optional<Tone> color) {
        return configurableKeycapLook(sample.key(KeyControl::f5, profile), {}, color, blue, tones, theme)
            .colors.underglow;
    };
    expectTone(underglow(sample.global, orange), faded(orange, 0.6), "own colour");
    // Dimming halves an own colour, 0.6 to 0.3, unlike the 0.28 applied to the underglow of the
    // tones.
    expectTone(underglow(sample.editor, orange), faded(orange, 0.3), "own colour, dimmed");
    // The light is blue at 0.8: 0.8 / 0.8 gives a full blue channel and 0.8 * 0.7 = 0.56 the
    // alpha.
    expectTone(underglow(sample.global, std::nullopt), Tone{0, 0, 1, 0.8 * 0.7}, "simulated light");
}

TEST(ConfigurableKeycapTests, AKeysOwnColourIsARimOutlinedWhereItWouldVanishOnTheFace) {
    const ResolvedTheme theme = darkGlowingTheme();
    const KeyboardTones tones = theme.keyboardTones(true, false);
    // Both ends of the face's gradient, because a rim has to be told apart from the top as well as
    // the bottom.
    const std::array faces{tones.activeTop, tones.activeBottom};
    // The face's own colour, which would vanish on it.
    const std::uint32_t face = tones.activeTop.hex();
    // Red sits in the highest of the three bytes. Each cast keeps only the low eight bits, so no
    // masks are needed: 0x123456 shifted by 8 is 0x1234, and the cast leaves 0x34.
    const KeyColor faceColour{static_cast<std::uint8_t>(face >> 16), static_cast<std::uint8_t>(face >> 8),
                              static_cast<std::uint8_t>(face)};
    KeyboardSample sample;
    sample.configuration = settingKeyColor(sample.configuration, faceColour, KeyControl::f5, sample.global);
    // The knob's colour is stored under its press control; the knob's face is expected to pick it
    // up from there further down.
    sample.configuration =
        settingKeyColor(sample.configuration, KeyColor::black, KeyControl::knobPress, sample.global);
    // No colour is passed in here, so a rim can come only from the one stored in the
    // configuration, which the presentation carries.
    const auto look = [&](KeyControl control, const Uuid& profile) {
        return configurableKeycapLook(sample.key(control, profile), {}, std::nullopt, std::nullopt, tones,
                                      theme);
    };
    const std::optional<KeyColorMark> mark = look(KeyControl::f5, sample.global).colorMark;
    EXPECT_EQ(mark, KeyColorMark::on(faceColour, faces));
    EXPECT_NE(mark->outline, std::nullopt);
    EXPECT_EQ(look(KeyControl::f5, sample.editor).colorMarkOpacity, 0.7) << "inherited in the app profile";
    // Its neighbour F5 was coloured and F6 was not, so the rim must not spread beyond the key it
    // was set on.
    EXPECT_EQ(look(KeyControl::f6, sample.global).colorMark, std::nullopt);

    const ResolvedBindings bindings = ProfileResolver::resolve(sample.configuration, sample.global);
    const KnobPresentation knob(bindings, *sample.configuration.profile(sample.global), KnobModeState{});
    // The false lands in the hover parameter and converts to 0.
    EXPECT_EQ(knobFaceLook(knob, false, std::nullopt, tones, theme).colorMark,
              KeyColorMark::on(KeyColor::black, faces));
}

TEST(PassiveKeycapTests, WinAndAltShowTheMacModifierTheyActAsOnceTheSwapIsKnown) {
    // While the state of the swap is unknown there is no face at all, so callers must check the
    // optional before using it. Once it is known, swapping exchanges the two modifiers: Win goes
    // from command to option and Alt the other way.
    EXPECT_EQ(ModifierFace::of(PCModifierKey::win, ModifierSwapStatus::unknown), std::nullopt);
    EXPECT_EQ(ModifierFace::of(PCModifierKey::win, ModifierSwapStatus::swapped)->modifier,
              MacModifier::option);
    EXPECT_EQ(ModifierFace::of(PCModifierKey::alt, ModifierSwapStatus::swapped)->modifier,
              MacModifier::command);
    EXPECT_EQ(ModifierFace::of(PCModifierKey::win, ModifierSwapStatus::notSwapped)->modifier,
              MacModifier::command);
    EXPECT_EQ(ModifierFace::of(PCModifierKey::alt, ModifierSwapStatus::notSwapped)->modifier,
              MacModifier::option);

    UIStrings::bootstrap();
    const ModifierFace win = *ModifierFace::of(PCModifierKey::win, ModifierSwapStatus::notSwapped);
    // The text is built inside the callback, while the chosen language is in force, so the result
    // does not hang on the language of the machine running the test.
    EXPECT_EQ(L10n::withLanguage(AppLanguage::portuguese, {}, [&] { return win.help(); }),
              "A tecla Win age como Super. A troca de Alt e Win ainda não foi feita neste teclado.");
    EXPECT_EQ(L10n::withLanguage(AppLanguage::english, {}, [&] { return win.help(); }),
              "The Win key acts as Super. The Alt and Win swap is not done yet on this keyboard.");
    const ModifierFace alt = *ModifierFace::of(PCModifierKey::alt, ModifierSwapStatus::swapped);
    EXPECT_EQ(L10n::withLanguage(AppLanguage::spanish, {}, [&] { return alt.help(); }),
              "La tecla Alt actúa como Super. El cambio de Alt y Win ya está hecho en este teclado.");

    const ResolvedTheme theme = darkGlowingTheme();
    // The parentheses around the braced value are needed: the preprocessor would otherwise split
    // the macro's arguments at the comma inside the braces.
    EXPECT_EQ(modifierMarkLook(ModifierSwapStatus::swapped, theme),
              (ModifierMarkLook{"checkmark.circle.fill", theme.status.positive}));
    EXPECT_EQ(modifierMarkLook(ModifierSwapStatus::notSwapped, theme),
              (ModifierMarkLook{"exclamationmark.circle.fill", theme.status.warning}));

    // Longer legends are set smaller. These samples fix the sizes at their lengths but not the
    // exact length at which a size changes: for passive keys it lies between one and three
    // characters, for light keys between two and four.
    EXPECT_EQ(passiveLegendSize("Q"), 0.23);
    EXPECT_EQ(passiveLegendSize("Esc"), 0.165);
    EXPECT_EQ(lightLegendSize("Fn"), 0.2);
    EXPECT_EQ(lightLegendSize("Ctrl"), 0.15);

    const KeyboardTones tones = theme.keyboardTones(true, false);
    const KeycapColors passive = passiveKeycapColors(tones, std::nullopt);
    EXPECT_EQ(passive.faceTop, tones.passiveTop);
    EXPECT_NEAR(passive.highlight.alpha, tones.faceHighlight.alpha * 0.4, 1e-12);
    EXPECT_EQ(passive.underglow, tones.passiveUnderglow);
    // A simulated light replaces the passive underglow, at the same 0.7 strength as on
    // configurable keys: 0.5 * 0.7 = 0.35.
    EXPECT_NEAR(passiveKeycapColors(tones, SimulatedLight{0.5, 0, 0, 0.5}).underglow.alpha, 0.35, 1e-12);
}

TEST(LightKeycapTests, DarkUnpaintedAndPaintedKeys) {
    const ResolvedTheme theme = darkGlowingTheme();
    const KeyboardTones tones = theme.keyboardTones(true, false);
    const KeyColor red{255, 0, 0};

    // Too faint a light: a dark passive cap at full opacity, whatever the key's colour.
    const LightKeycapLook dark =
        lightKeycapLook(red, SimulatedLight{0.02, 0, 0, 0.02}, false, false, tones, theme);
    // A light of 0.02 still counts as dark, the same limit as for the underglow, so the cap equals
    // a passive one that was given no light.
    EXPECT_EQ(dark.colors, passiveKeycapColors(tones, std::nullopt));
    EXPECT_EQ(dark.legend, dark.colors.readable(tones.passiveLegend));
    EXPECT_EQ(dark.opacity, 1);

    const LightKeycapLook unpainted = lightKeycapLook(std::nullopt, std::nullopt, false, false, tones, theme);
    EXPECT_EQ(unpainted.colors.faceTop, tones.activeTop);
    // Only a key with neither colour nor light is drawn fainter; the dark key above and the
    // painted one below stay at 1.
    EXPECT_EQ(unpainted.opacity, 0.78);
    EXPECT_EQ(unpainted.legend, tones.activeLegend);

    const LightKeycapLook painted = lightKeycapLook(red, std::nullopt, false, false, tones, theme);
    EXPECT_EQ(painted.colors.tint, (Tone{1, 0, 0, 1}));
    // The 255 of the colour becomes a full channel. The underglow of a painted key is set at 0.8,
    // while its tint is opaque.
    EXPECT_EQ(painted.colors.underglow, (Tone{1, 0, 0, 0.8}));
    EXPECT_EQ(painted.legend, theme.accent.onAccent);
    EXPECT_EQ(painted.opacity, 1);
    // A dim light of a colour is tinted at its intensity and keeps the active legend.
    const LightKeycapLook dim =
        lightKeycapLook(std::nullopt, SimulatedLight{0.4, 0, 0, 0.4}, false, false, tones, theme);
    EXPECT_NEAR(dim.colors.tint->alpha, 0.4, 1e-12);
    // At full strength the legend switches to the ink used on the accent; at 0.4 the cap still
    // shows through the tint, so the ordinary legend stays.
    EXPECT_EQ(dim.legend, tones.activeLegend);

    EXPECT_EQ(lightKeycapLook(red, std::nullopt, false, 1, tones, theme).wash,
              faded(theme.accent.accent, 0.18));
    EXPECT_NEAR(lightKeycapLook(red, std::nullopt, false, 0.5, tones, theme).wash.alpha,
                theme.accent.accent.alpha * 0.09, 1e-12);
    EXPECT_EQ(lightKeycapLook(red, std::nullopt, true, 1, tones, theme).wash, clearTone);
}

// Whatever the look and the light, a legend reads at 3 : 1 at least on its cap: white light on a
// white key, amber, a light look's passive keys and the accent of its modifier legends.
TEST(LightKeycapTests, LegendsStayReadableOnEveryCap) {
    // Two schemes, lit or unlit, with four colours each make sixteen painted caps, and each of the
    // four sets of tones is checked on its passive cap too.
    for (const ThemeScheme scheme : {ThemeScheme::dark, ThemeScheme::light}) {
        AppearanceSettings settings = AppearanceSettings::defaults();
        settings.mode = scheme == ThemeScheme::dark ? AppearanceMode::dark : AppearanceMode::light;
        const ResolvedTheme theme = ThemeResolver::resolve(settings, scheme, fallbackAccent);
        for (const bool isLit : {true, false}) {
            const KeyboardTones tones = theme.keyboardTones(isLit, false);
            for (const KeyColor color :
                 {KeyColor{255, 255, 255}, KeyColor{255, 176, 0}, KeyColor{255, 0, 0}, KeyColor{0, 0, 255}}) {
                const LightKeycapLook lit = lightKeycapLook(color, std::nullopt, false, 0, tones, theme);
                // The channels are streamed as int because an eight-bit value would be printed as
                // a character.
                EXPECT_GE(contrastRatio(lit.legend, lit.colors.face()), 3)
                    << int(scheme) << isLit << int(color.red) << int(color.green) << int(color.blue);
            }
            const KeycapColors passive = passiveKeycapColors(tones, std::nullopt);
            EXPECT_GE(contrastRatio(passive.readable(tones.passiveLegend), passive.face()), 3);
            // The accent goes through the same adjustment as the passive legend before it is
            // measured; the theme's raw accent makes no such promise.
            EXPECT_GE(contrastRatio(passive.readable(theme.accent.bright), passive.face()), 3);
        }
    }
}

TEST(KnobFaceTests, BorrowedOwnedAndMissingRotationsAndTheModeDots) {
    SequenceUuidGenerator ids;
    Configuration configuration = Configuration::factory(ids);
    const Uuid global = configuration.globalProfile().id;
    const AddedProfile app = addingAppProfile(configuration, {"org.example.Editor", "Editor"}, ids);
    configuration = app.configuration;
    const ResolvedTheme theme = darkGlowingTheme();
    const KeyboardTones tones = theme.keyboardTones(true, false);
    // The modes all have the same function and differ by the id each one draws, which is how the
    // current mode is told from the rest. The generator is captured by reference, so later calls
    // carry on its sequence.
    const auto cycleOf = [&](std::size_t count) {
        std::vector<KnobMode> modes;
        for (std::size_t index = 0; index < count; ++index) {
            modes.push_back(KnobMode::suggested(KnobFunction::of(KnobFunctionKind::zoom), ids));
        }
        return modes;
    };
    // Takes the configuration as an argument because each case edits the same base into its own
    // copy and the base stays unchanged.
    const auto lookFor = [&](const Configuration& shown, const Uuid& profile, const KnobModeState& state,
                             double hovering = 0, std::optional<Tone> color = std::nullopt) {
        const KnobPresentation presentation(ProfileResolver::resolve(shown, profile), *shown.profile(profile),
                                            state);
        return knobFaceLook(presentation, hovering, color, tones, theme);
    };

    const Configuration none = settingKnobRotation(configuration, std::nullopt, global);
    const KnobFaceLook missing = lookFor(none, global, {});
    EXPECT_TRUE(missing.isFaint);
    EXPECT_EQ(missing.iconOpacity, 0.45);
    EXPECT_EQ(missing.iconGlow, clearTone);
    // With no rotation to show, the face falls back on the volume symbol, faint and without a
    // glow, rather than staying empty.
    EXPECT_EQ(missing.symbolName, KnobFunction::of(KnobFunctionKind::volume).symbolName());
    EXPECT_TRUE(missing.dots.empty());
    EXPECT_FALSE(missing.tint);

    // Cycles: the first six modes get a dot, lit for the current one.
    const struct {
        std::size_t modes;
        // Position of the current mode, counted from 0; it must be below the number of modes, as
        // it indexes them directly.
        std::size_t current;
        std::vector<bool> dots;
        // How far the icon is lowered. It is 0 where there are no dots and 0.03 where there are.
        double drop;
    } cycles[] = {
        {1, 0, {}, 0},
        {2, 1, {false, true}, 0.03},
        {6, 0, {true, false, false, false, false, false}, 0.03},
        {8, 6, {false, false, false, false, false, false}, 0.03},
    };
    for (const auto& cycle : cycles) {
        const std::vector<KnobMode> modes = cycleOf(cycle.modes);
        const Configuration shown = settingKnobRotation(configuration, KnobRotation::cycle(modes), global);
        KnobModeState state;
        // The current mode is kept per owning profile and by id, so the state must name the
        // profile that holds the cycle.
        state.currentModeByOwner[global] = modes[cycle.current].id;
        const KnobFaceLook look = lookFor(shown, global, state);
        // In the cycle of eight, position 6 is the seventh mode, past the last dot, so six dots
        // show and none is lit. A single mode gets no dots at all.
        EXPECT_EQ(look.dots, cycle.dots) << cycle.modes << " modes";
        EXPECT_EQ(look.iconDrop, cycle.drop) << cycle.modes << " modes";
        EXPECT_FALSE(look.isFaint);
        EXPECT_EQ(look.iconGlow, tones.legendGlow);
    }
    const Configuration fixed =
        settingKnobRotation(configuration, KnobRotation::fixed(cycleOf(1).front()), global);
    EXPECT_EQ(lookFor(fixed, global, {}).iconDrop, 0);

    // Borrowed by the app profile: faint, a weak underglow, the colour rim at 0.7.
    const Tone green{0, 1, 0, 1};
    const KnobFaceLook borrowed = lookFor(fixed, app.profileID, {}, 0, green);
    EXPECT_TRUE(borrowed.isBorrowed);
    EXPECT_TRUE(borrowed.isFaint);
    // The knob's own colour is at 0.6 and borrowing scales it by 0.28, giving 0.168; an inherited
    // key halves its colour to 0.3 instead.
    EXPECT_NEAR(borrowed.underglow.alpha, 0.6 * 0.28, 1e-12);
    EXPECT_EQ(borrowed.rimOpacity, 0.7);
    EXPECT_NEAR(lookFor(fixed, app.profileID, {}).underglow.alpha, tones.activeUnderglow.alpha * 0.28, 1e-12);

    // Its own: tinted, inked on the accent, no glow and no hover wash.
    const Configuration own =
        settingKnobRotation(configuration, KnobRotation::fixed(cycleOf(1).front()), app.profileID);
    const KnobFaceLook owned = lookFor(own, app.profileID, {}, 1);
    EXPECT_EQ(owned.tint, theme.accent.deep);
    EXPECT_EQ(owned.icon, theme.accent.onAccent);
    EXPECT_EQ(owned.iconGlow, clearTone);
    EXPECT_EQ(owned.hoverWash, clearTone);
    // The hover wash is for an untinted face: the global profile gets it from the same full hover
    // that leaves the app profile's own knob without one.
    EXPECT_EQ(lookFor(fixed, global, {}, 1).hoverWash, faded(theme.accent.accent, 0.18));
}

TEST(LookKeycapTests, GlowsOnlyInALitLookAndKeepsADepthOnSmallCaps) {
    KeyboardLook look = KeyboardLook::graphite();
    look.backlight.reset();
    EXPECT_EQ(lookKeycapLook(look, 40, false).glow, clearTone);
    look.backlight = RGBColor{0xFF0000};
    EXPECT_EQ(lookKeycapLook(look, 40, false).glow, (Tone{1, 0, 0, 0.75}));
    EXPECT_EQ(lookKeycapLook(look, 40, true).glow, clearTone);
    EXPECT_EQ(lookKeycapLook(look, 40, true).opacity, 0.45);
    EXPECT_DOUBLE_EQ(lookKeycapLook(look, 40, false).depth, 2.8);
    // Depth has a floor: 2.8 at 40 would halve to 1.4 at 20, but 1.5 is kept.
    EXPECT_DOUBLE_EQ(lookKeycapLook(look, 20, false).depth, 1.5);
    EXPECT_EQ(lookKeycapLook(look, 40, false).base, Tone::of(mixedTowardGrey(look.keycapColor, 0, 0.3)));
    EXPECT_EQ(lookMiniatureLook(look).caseBottom, Tone::of(mixedTowardGrey(look.caseColor, 0, 0.12)));

    // Four caps and a knob, or the padding alone.
    EXPECT_EQ(KeyboardLookMiniature(look, {"A", "S", "D", "F"}, 30, true).sizeHint(), QSize(185, 46));
    // Without caps, a unit of 25 leaves 13 of padding each way, and the knob adds one unit: 13 +
    // 25 = 38.
    EXPECT_EQ(KeyboardLookMiniature(look, {}, 25, true).sizeHint(), QSize(38, 38));
    EXPECT_EQ(KeyboardLookMiniature(look, {}, 25, false).sizeHint(), QSize(13, 13));
}

} // namespace
} // namespace kestrune
