/*
 * Checks the questions a preset document answers about itself: whether it has content, which text
 * to show in a language, whether it equals another, and what its normalised copy looks like. Each
 * test starts from a document with only an id and a name, then sets just the fields under study.
 * Normalising tidies texts and limits knob sensitivity but leaves doubtful identifiers and long
 * lists as they are, so a later validation can still see them.
 */
#include "PresetSamples.hpp"
#include "VeskRules/Catalog/ShortcutNotation.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using testing::combo;

// Has no content of its own, so in the content cases each true flag comes from what the case adds.
PresetDocument bare() {
    PresetDocument document;
    document.id = "x";
    document.name = "X";
    return document;
}

TEST(PresetDocument, ContentTests) {
    struct Case {
        const char* what;
        PresetDocument document;
        bool profileContent;
        bool functions;
        bool empty;
    };
    PresetDocument schemeOnly = bare();
    schemeOnly.lightSchemes.push_back({.name = "Foco"});
    PresetDocument rounded = bare();
    rounded.typeDesign = ProfileTypeDesign::rounded;
    PresetDocument accent = bare();
    accent.accent = RGBColor(0xE53935);
    PresetDocument colours = bare();
    colours.keyColors[KeyControl::f2] = KeyColor::white;
    PresetDocument knobWithoutModes = bare();
    // A knob that is present but has no modes still counts, both as profile content and as a
    // function.
    knobWithoutModes.knob = PresetKnob{};
    PresetDocument labelsAndApps = bare();
    labelsAndApps.keyLabels[KeyControl::f1] = "Nota";
    labelsAndApps.apps.push_back({"com.example.Notes", "Notes"});
    // A light scheme is not profile content, yet it is enough to make the document non-empty.
    // Looks alone, such as colours, accent or type, are profile content without functions. Labels
    // and apps only describe a preset, so a document with nothing else counts as empty.
    const Case cases[] = {
        {"one scheme", schemeOnly, false, false, false},
        {"rounded type", rounded, true, false, false},
        {"accent", accent, true, false, false},
        {"key colours", colours, true, false, false},
        {"knob without modes", knobWithoutModes, true, true, false},
        {"keys", testing::samplePreset(), true, true, false},
        {"labels and apps only", labelsAndApps, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.document.hasProfileContent(), c.profileContent) << c.what;
        EXPECT_EQ(c.document.hasFunctions(), c.functions) << c.what;
        EXPECT_EQ(c.document.isEmpty(), c.empty) << c.what;
    }
}

TEST(PresetDocument, TextsForALanguage) {
    PresetDocument document = bare();
    document.name = "Notas";
    document.description = "Base";
    document.keyLabels = {{KeyControl::f1, "Nova"}, {KeyControl::f3, "Apagar"}};
    // Leaves f3 out and sets an empty description on purpose: a missing label falls back to the
    // base text, but a description that is present and empty does not.
    document.translations["es"] = {
        .name = "Notas ES", .description = "", .keyLabels = {{KeyControl::f1, "Nueva"}}};
    // The scheme is never added to the document. schemeName works on the scheme it is given and
    // takes only the language rules from the document.
    const PresetLightScheme scheme{.name = "Foco", .nameTranslations = {{"es", "Enfoque"}}};

    EXPECT_EQ(document.nameIn(AppLanguage::spanish), "Notas ES");
    EXPECT_EQ(document.descriptionIn(AppLanguage::spanish), ""); // an empty translation still counts
    EXPECT_EQ(document.keyLabel(KeyControl::f1, AppLanguage::spanish), "Nueva");
    EXPECT_EQ(document.keyLabel(KeyControl::f3, AppLanguage::spanish), "Apagar"); // falls back key by key
    EXPECT_EQ(document.keyLabel(KeyControl::f4, AppLanguage::spanish), std::nullopt);
    EXPECT_EQ(document.schemeName(scheme, AppLanguage::spanish), "Enfoque");

    // No English translation: every text is the base one.
    EXPECT_EQ(document.nameIn(AppLanguage::english), "Notas");
    EXPECT_EQ(document.descriptionIn(AppLanguage::english), "Base");
    EXPECT_EQ(document.schemeName(scheme, AppLanguage::english), "Foco");

    // The source language is never translated, even when a translation under its code exists.
    document.sourceLanguage = "es";
    EXPECT_EQ(document.nameIn(AppLanguage::spanish), "Notas");
    EXPECT_EQ(document.keyLabel(KeyControl::f1, AppLanguage::spanish), "Nova");
    EXPECT_EQ(document.schemeName(scheme, AppLanguage::spanish), "Foco");

    // `system` follows the preferred languages.
    const std::vector<std::string> preferred{"pt-BR"};
    // Undoes the change to "es" above. With Portuguese as the source again, pt-BR yields the base
    // name and the Spanish translation is back in use.
    document.sourceLanguage = "pt";
    EXPECT_EQ(document.nameIn(AppLanguage::system, preferred), "Notas");
    const std::vector<std::string> spanishFirst{"es-MX", "pt-BR"};
    // The first preferred language decides, and "es-MX" finds the translation stored under "es",
    // so the region does not matter.
    EXPECT_EQ(document.nameIn(AppLanguage::system, spanishFirst), "Notas ES");
}

TEST(PresetDocument, KnobShorthands) {
    const PresetKnob cycling = PresetKnob::cycling(
        {KnobFunction::of(KnobFunctionKind::volume), KnobFunction::of(KnobFunctionKind::zoom)});
    EXPECT_TRUE(cycling.cycles);
    ASSERT_EQ(cycling.modes.size(), 2U);
    // Modes made by the shorthand get sensitivity 1.0 and acceleration switched on.
    EXPECT_EQ(cycling.modes[1], (PresetKnobMode{KnobFunction::of(KnobFunctionKind::zoom), 1.0, true}));

    // A fixed knob is a single mode that does not cycle; the given sensitivity replaces the
    // default, and acceleration stays on.
    const PresetKnob fixed = PresetKnob::fixed(KnobFunction::of(KnobFunctionKind::brushSize), 2.5);
    EXPECT_FALSE(fixed.cycles);
    EXPECT_EQ(fixed.modes,
              (std::vector<PresetKnobMode>{{KnobFunction::of(KnobFunctionKind::brushSize), 2.5, true}}));
    EXPECT_TRUE(PresetKnob::cycling({}).modes.empty());
}

TEST(PresetDocument, EqualityFollowsListOrderButNotMapInsertion) {
    PresetDocument a = bare();
    a.apps = {{"a.b", "A"}, {"c.d", "C"}};
    PresetDocument b = a;
    std::swap(b.apps[0], b.apps[1]);
    EXPECT_NE(a, b);

    // The labels are inserted in opposite orders, which must not show in the comparison. The order
    // of apps above does count.
    PresetDocument c = bare();
    c.keyLabels[KeyControl::f2] = "2";
    c.keyLabels[KeyControl::f1] = "1";
    PresetDocument d = bare();
    d.keyLabels[KeyControl::f1] = "1";
    d.keyLabels[KeyControl::f2] = "2";
    EXPECT_EQ(c, d);
}

TEST(PresetDocumentNormalization, CleansTextsAndKeepsWhatTheValidatorJudges) {
    PresetDocument document = bare();
    document.id = " slug ";
    // Needs two repairs: the outer whitespace goes, and the letter e followed by a combining
    // accent becomes the single character é.
    document.name = "  Cafe\u0301\n";
    document.emoji = " 👍 ";
    document.description = " Descrição ";
    document.author = "   ";
    document.sourceLanguage = "pt ";
    document.apps = {{"com.example.App ", " Nome "}};
    // The label is wrong on purpose. Normalising works it out again from the key code and
    // modifiers, so the stored text does not count.
    document.keys[KeyControl::f1] = Action::shortcut({8, Modifiers::command(), "whatever"});
    // Text to be typed is content, so its spaces must survive; only the accent is composed. The
    // app name in the next action is treated the same way, unlike names in the apps list, which
    // are trimmed.
    document.keys[KeyControl::f2] = Action::typeText(" e\u0301 ");
    document.keys[KeyControl::f3] = Action::openApp({"a.b", " Cafe\u0301"});
    // Puts two shortcuts inside a custom knob function inside a hold effect, to show that labels
    // are rebuilt at that depth as well.
    document.keys[KeyControl::f4] = Action::whileHeld(
        HoldEffect::knobFunction(KnobFunction::customPair({123, Modifiers::command(), "x"}, {124, {}, "y"})));
    document.keyLabels = {{KeyControl::f1, "   "}, {KeyControl::f2, " Palavra "}};
    document.lightSchemes.push_back({.name = " Foco "});
    document.translations[" en"] = {.name = " Notes ",
                                    .description = " d ",
                                    .keyLabels = {{KeyControl::f1, " "}, {KeyControl::f2, " Word "}}};
    document.knob = PresetKnob{.cycles = true, .modes = {}};
    // Covers both sides of the range from 0.25 to 3.0: 0.1 rises to 0.25, 9.0 drops to 3.0, and
    // the limits themselves and 1.7 stay.
    for (const double sensitivity : {0.1, 0.25, 1.7, 3.0, 9.0}) {
        document.knob->modes.push_back({KnobFunction::of(KnobFunctionKind::volume), sensitivity, true});
    }
    // With the app above this makes 13, and all of them must remain, since normalising does not
    // shorten the list.
    for (int extra = 0; extra < 12; ++extra) {
        document.apps.push_back({"com.example.a" + std::to_string(extra), "App"});
    }

    const PresetDocument normalized = document.normalized();
    EXPECT_EQ(normalized.id, "slug");
    EXPECT_EQ(normalized.name, "Café");
    EXPECT_EQ(normalized.emoji, "👍");
    EXPECT_EQ(normalized.description, "Descrição");
    EXPECT_EQ(normalized.author, std::nullopt);
    // Language codes, like bundle identifiers and the " en" translation key, keep their stray
    // spaces.
    EXPECT_EQ(normalized.sourceLanguage, "pt ");
    EXPECT_EQ(normalized.apps.size(), 13U);
    EXPECT_EQ(normalized.apps[0], (AppReference{"com.example.App ", "Nome"}));
    EXPECT_EQ(normalized.keys.at(KeyControl::f1),
              Action::shortcut({8, Modifiers::command(), ShortcutNotation::label(8, Modifiers::command())}));
    EXPECT_EQ(normalized.keys.at(KeyControl::f2), Action::typeText(" é "));
    EXPECT_EQ(normalized.keys.at(KeyControl::f3), Action::openApp({"a.b", " Café"}));
    EXPECT_EQ(normalized.keys.at(KeyControl::f4),
              Action::whileHeld(HoldEffect::knobFunction(KnobFunction::customPair(combo("⌘←"), combo("→")))));
    // The label made only of spaces is removed, not kept as empty text. The same happens to labels
    // inside a translation.
    EXPECT_EQ(normalized.keyLabels, (KeyLabelMap{{KeyControl::f2, "Palavra"}}));
    EXPECT_EQ(normalized.lightSchemes[0].name, "Foco");
    ASSERT_TRUE(normalized.translations.contains(" en"));
    EXPECT_EQ(normalized.translations.at(" en"),
              (PresetTranslation{"Notes", "d", {{KeyControl::f2, "Word"}}}));
    std::vector<double> sensitivities;
    for (const PresetKnobMode& mode : normalized.knob->modes) {
        sensitivities.push_back(mode.sensitivity);
    }
    EXPECT_EQ(sensitivities, (std::vector<double>{0.25, 0.25, 1.7, 3.0, 3.0}));
    // Normalising twice must change nothing more, so callers may repeat it freely.
    EXPECT_EQ(normalized.normalized(), normalized);

    document.author = "  Ana Lima ";
    EXPECT_EQ(document.normalized().author, "Ana Lima");
}

} // namespace
} // namespace kestrune
