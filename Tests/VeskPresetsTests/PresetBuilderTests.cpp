/*
 * Exercises the layer that turns short written declarations into actions, labels, colours, a knob
 * and light schemes. An action made from a shortcut carries either a result or a problem text, and
 * the builder copies that problem into its list of issues under the name of the key. Bad input
 * does not stop the builder: it notes an issue and goes on, so the tests check both the messages,
 * in order, and what was stored in spite of them. Many of the cases repeat a declaration to show
 * which one wins.
 */
#include "VeskPresets/PresetBuilder.hpp"
#include "VeskPresets/PresetPalette.hpp"
#include "VeskRules/Catalog/ShortcutNotation.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using Issues = std::vector<std::string>;

TEST(PresetAction, ShortcutNotation) {
    // A row with a label expects that normalised text, whatever the spelling: "esc" becomes "⎋",
    // "⌘⌥M" is reordered to "⌥⌘M", and " ⌘k " loses its spaces and gains a capital. A row without
    // one expects failure, as for "⌘⇧", which has modifiers but no key, and "⌘NN", which has one
    // letter too many.
    struct Case {
        std::string_view written;
        std::optional<std::string_view> label; // none: names no key
    };
    const Case cases[] = {
        {"⌘N", "⌘N"},         {"⇧⌘N", "⇧⌘N"},     {"⌥⌘\\", "⌥⌘\\"},     {"⌃⇧4", "⌃⇧4"},        {"⇧⇥", "⇧⇥"},
        {"⎋", "⎋"},           {"esc", "⎋"},       {"↩", "↩"},           {"⌘⌥M", "⌥⌘M"},        {" ⌘k ", "⌘K"},
        {"⌘λ", std::nullopt}, {"", std::nullopt}, {"⌘⇧", std::nullopt}, {"⌘NN", std::nullopt},
    };
    for (const Case& c : cases) {
        const PresetAction action = PresetAction::keys(c.written);
        // An action and a problem exclude each other: success leaves the problem empty, and
        // failure leaves the action empty and quotes the text exactly as it was written.
        if (c.label) {
            ASSERT_TRUE(action.action.has_value()) << c.written;
            EXPECT_FALSE(action.problem.has_value());
            EXPECT_EQ(action.action->as<Action::Shortcut>()->combo.label, *c.label);
        } else {
            EXPECT_FALSE(action.action.has_value()) << c.written;
            EXPECT_EQ(action.problem, "the shortcut “" + std::string(c.written) + "” names no key");
        }
    }
}

TEST(PresetAction, OtherConstructorsTakeTheirArgumentUnexamined) {
    // The argument order flips here: the constructor takes the display name first, while the app
    // reference puts the identifier first.
    EXPECT_EQ(PresetAction::app("Notas", "com.example.Notes").action,
              Action::openApp({"com.example.Notes", "Notas"}));
    // Text that is no address is still stored as given, so building the action reports nothing
    // about it.
    EXPECT_EQ(PresetAction::url("not an address").action, Action::openURL("not an address"));
    EXPECT_EQ(PresetAction::type("").action, Action::typeText(""));
    EXPECT_EQ(PresetAction::holdKnob(KnobFunction::of(KnobFunctionKind::zoom)).action,
              Action::whileHeld(HoldEffect::knobFunction(KnobFunction::of(KnobFunctionKind::zoom))));
    EXPECT_EQ(PresetAction::showKeyGuide().action, Action::whileHeld(HoldEffect::keyGuide()));
    EXPECT_EQ(PresetAction::off().action, Action::disabled());
    // Comparing addresses shows that each call returns the same shared object and not a fresh one.
    EXPECT_EQ(&PresetAction::nextLightEffect(), &PresetAction::nextLightEffect());
}

TEST(PresetBuilder, KeyStoresActionLabelAndColour) {
    PresetBuilder builder;
    // No colour is passed, so the colour map must stay empty; a default colour must not slip in.
    builder.key(KeyControl::f1, PresetAction::keys("⌘N"), "Novo|New|Nuevo");
    EXPECT_EQ(builder.actions().at(KeyControl::f1), Action::shortcut(*ShortcutNotation::combo("⌘N")));
    EXPECT_EQ(builder.labels().at(KeyControl::f1), PresetText("Novo|New|Nuevo"));
    EXPECT_TRUE(builder.colors().empty());
    EXPECT_TRUE(builder.issues().empty());
}

TEST(PresetBuilder, KeyIssues) {
    // A key without an action keeps its label and colour; a second action replaces the first.
    PresetBuilder builder;
    // This call stores no action, so the next call for F2 does not count as a repeat. F3 differs:
    // its first call stores an action, so the second is reported as given twice although it brings
    // no usable action itself.
    builder.key(KeyControl::f2, PresetAction::keys("⌘λ"), "Letra|Letter|Letra", PresetPalette::red);
    builder.key(KeyControl::f2, PresetAction::keys("⌘C"), "Copiar|Copy|Copiar");
    builder.key(KeyControl::f3, PresetAction::keys("⌘A"), "A|A|A", PresetPalette::blue);
    builder.key(KeyControl::f3, PresetAction::keys("⌘λ"), "B|B", PresetPalette::green);
    builder.key(KeyControl::knobPress, PresetAction::original(), "Enter|Enter");

    // Issues follow the order of the calls. Within one call the repeat comes first, then the
    // problem of the action, then the label, as the three F3 lines show.
    EXPECT_EQ(builder.issues(), (Issues{
                                    "F2: the shortcut “⌘λ” names no key",
                                    "F3 is given twice",
                                    "F3: the shortcut “⌘λ” names no key",
                                    "F3: the label must be “pt|en|es”",
                                    "Knob: the label must be “pt|en|es”",
                                }));
    EXPECT_EQ(builder.actions().at(KeyControl::f2), Action::shortcut(*ShortcutNotation::combo("⌘C")));
    // The second F2 call gave no colour, and leaving it out keeps the earlier red instead of
    // clearing it.
    EXPECT_EQ(builder.colors().at(KeyControl::f2), PresetPalette::red);
    // The second declaration of F3 had no action, so the first one stays; label and colour change.
    EXPECT_EQ(builder.actions().at(KeyControl::f3), Action::shortcut(*ShortcutNotation::combo("⌘A")));
    // A malformed label is reported but still stored, with the whole text standing in for each
    // language.
    EXPECT_EQ(builder.labels().at(KeyControl::f3).pt, "B|B");
    EXPECT_EQ(builder.colors().at(KeyControl::f3), PresetPalette::green);
    EXPECT_EQ(builder.labels().at(KeyControl::knobPress).es, "Enter|Enter");
}

TEST(PresetBuilder, ColoursGivenTwice) {
    PresetBuilder builder;
    builder.key(KeyControl::f1, PresetAction::off(), "Um|One|Uno", PresetPalette::red);
    // A colour replaced through key() adds no message about colours, because the repeated key is
    // already reported. The separate color() call below does report one, since it finds pink in
    // place.
    builder.key(KeyControl::f1, PresetAction::off(), "Um|One|Uno", PresetPalette::pink);
    builder.color(KeyControl::f1, PresetPalette::blue);
    // End appears twice within one list, and the second visit finds the colour set by the first.
    // That counts as a repeat even though both are the same teal.
    const std::vector<KeyControl> listed{KeyControl::end, KeyControl::pageUp, KeyControl::end};
    builder.color(listed, PresetPalette::teal);

    // The last colour wins in each case: F1 goes from red to pink to blue, with one issue for the
    // key and one for the colour.
    EXPECT_EQ(builder.issues(), (Issues{"F1 is given twice", "F1 has two colours", "End has two colours"}));
    EXPECT_EQ(builder.colors(), (KeyColorMap{{KeyControl::f1, PresetPalette::blue},
                                             {KeyControl::pageUp, PresetPalette::teal},
                                             {KeyControl::end, PresetPalette::teal}}));
}

TEST(PresetBuilder, AccentKnobAndSchemes) {
    PresetBuilder builder;
    // Five digits are one too few. A rejected accent changes neither the colour nor the design, so
    // the serif passed along with it is dropped too.
    builder.accent("#FFB00", ProfileTypeDesign::serif);
    EXPECT_FALSE(builder.accentColor().has_value());
    EXPECT_EQ(builder.design(), ProfileTypeDesign::standard);
    // The leading # is optional, letter case is ignored and surrounding white space is trimmed.
    // Setting the accent again is not an issue, unlike setting the knob again.
    for (const std::string_view text : {"ffb000", "  #FFB000\n", "#FfB000"}) {
        builder.accent(text, ProfileTypeDesign::rounded);
        EXPECT_EQ(builder.accentColor(), RGBColor(0xFFB000)) << text;
    }
    // The design stays rounded, from the last accepted accent, because the rejected call is
    // ignored as a whole.
    builder.accent("orange", ProfileTypeDesign::monospaced);
    EXPECT_EQ(builder.design(), ProfileTypeDesign::rounded);

    const PresetKnob first = PresetKnob::fixed(KnobFunction::of(KnobFunctionKind::zoom));
    const PresetKnob second = PresetKnob::cycling({KnobFunction::of(KnobFunctionKind::volume)});
    builder.knob(first);
    // The second knob replaces the first and is reported, so the later declaration wins here as it
    // does for keys.
    builder.knob(second);
    EXPECT_EQ(builder.knobSetting(), second);

    const KeyColorMap colors{{KeyControl::f1, PresetPalette::red}};
    builder.scheme("Gelo|Ice|Hielo", colors, OtherKeysLight::off, 5);
    // A single text without bars is well formed and serves all three languages, so this adds no
    // issue. The next name has two parts, which is reported, yet its scheme is still added as the
    // third.
    builder.scheme("Neon", {}, std::nullopt, std::nullopt);
    builder.scheme("Neon|Glow", {}, OtherKeysLight::keep, 9);

    EXPECT_EQ(builder.issues(),
              (Issues{"the accent “#FFB00” is not #RRGGBB", "the accent “orange” is not #RRGGBB",
                      "the knob is given twice", "the scheme name must be “pt|en|es”"}));
    ASSERT_EQ(builder.schemes().size(), 3U);
    EXPECT_EQ(builder.schemes()[0],
              (PresetLightScheme{"Gelo", {{"en", "Ice"}, {"es", "Hielo"}}, colors, OtherKeysLight::off, 5}));
    // The empty braces stand for no colours and for unset values of the other keys and brightness:
    // what was left out stays unset and is not filled with a default.
    EXPECT_EQ(builder.schemes()[1],
              (PresetLightScheme{"Neon", {{"en", "Neon"}, {"es", "Neon"}}, {}, {}, {}}));
    EXPECT_EQ(builder.schemes()[2].nameTranslations.at("es"), "Neon|Glow");
}

} // namespace
} // namespace kestrune
