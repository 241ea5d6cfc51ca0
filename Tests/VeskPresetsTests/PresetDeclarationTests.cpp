/*
 * Follows a declaration from its arguments and closure to the finished document. The closure fills
 * a builder with keys, knob and schemes; the declaration adds identity, scope, category and texts
 * in three languages, and returns the document together with its issues. The tests cover which
 * values are derived when they are left out, how Portuguese becomes the source text with English
 * and Spanish as translations, and how the finished document is normalised. They also fix the
 * order of issues, where those of the validator come last.
 */
#include "VeskPresets/Preset.hpp"
#include "VeskPresets/PresetPalette.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetValidator.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using Issues = std::vector<std::string>;

// The smallest useful closure: one valid key with a well-formed label, so tests about identity and
// scope are not disturbed by issues from the keys.
void bindF1(PresetBuilder& builder) {
    builder.key(KeyControl::f1, PresetAction::keys("⌘N"), "Novo|New|Nuevo");
}

TEST(PresetDeclaration, AppPresets) {
    // With neither an id nor an app name given, both come from the preset's name: "Excel" yields
    // the id "excel" and the app name "Excel".
    const FactoryPreset excel = Preset::app("Excel", "com.microsoft.Excel", "", PresetCategory::numbers,
                                            std::nullopt, std::nullopt, PresetText("a", "b", "c"), bindF1);
    EXPECT_EQ(excel.document.id, "excel");
    EXPECT_EQ(excel.document.scope, PresetScope::app);
    EXPECT_EQ(excel.document.apps, (std::vector<AppReference>{{"com.microsoft.Excel", "Excel"}}));
    EXPECT_EQ(excel.issues, Issues{});

    // An explicit id and app name take precedence over anything derived from the name.
    const FactoryPreset named =
        Preset::app("Planilhas Ótimas|Great sheets|Hojas", "com.example.Sheets", "", PresetCategory::work,
                    "planilhas", "Sheets Pro", PresetText("a", "b", "c"), bindF1);
    EXPECT_EQ(named.document.id, "planilhas");
    EXPECT_EQ(named.document.apps, (std::vector<AppReference>{{"com.example.Sheets", "Sheets Pro"}}));

    // Only the Portuguese part feeds the derived id: it is lowered, loses its accent and gets a
    // hyphen for the space, so "Planilhas Ótimas" becomes "planilhas-otimas". The app name takes
    // the same part unchanged.
    const FactoryPreset slugged =
        Preset::app("Planilhas Ótimas|Great sheets|Hojas", "com.example.Sheets", "", PresetCategory::work,
                    std::nullopt, std::nullopt, PresetText("a", "b", "c"), bindF1);
    EXPECT_EQ(slugged.document.id, "planilhas-otimas");
    EXPECT_EQ(slugged.document.apps.front().name, "Planilhas Ótimas");
}

TEST(PresetDeclaration, SituationAndStyleScopes) {
    // Apps are written here as name, then identifier, and come out as references with the
    // identifier first, in the order declared.
    const FactoryPreset calculator =
        Preset::situation("Calculadora|Calculator|Calculadora", "calculadora", "", PresetCategory::numbers,
                          {{"Calculadora", "com.apple.calculator"}, {"Numi", "com.dmitrynikolaev.numi"}},
                          PresetText("a", "b", "c"), bindF1);
    EXPECT_EQ(calculator.document.scope, PresetScope::situation);
    EXPECT_EQ(calculator.document.apps, (std::vector<AppReference>{{"com.apple.calculator", "Calculadora"},
                                                                   {"com.dmitrynikolaev.numi", "Numi"}}));
    // A situation need not name an app; an empty list stays empty and the scope alone tells what
    // kind of preset it is.
    const FactoryPreset anywhere =
        Preset::situation("Qualquer|Any|Cualquiera", "qualquer", "", PresetCategory::work, {},
                          PresetText("a", "b", "c"), bindF1);
    EXPECT_TRUE(anywhere.document.apps.empty());

    // A style is filed under lights without apps, whatever its closure declared.
    const FactoryPreset style =
        Preset::style("Gelo|Ice|Hielo", "gelo", "", PresetText("a", "b", "c"), [](PresetBuilder& builder) {
            bindF1(builder);
            builder.scheme("Gelo|Ice|Hielo", {{KeyControl::f1, PresetPalette::cyan}}, OtherKeysLight::keep,
                           5);
        });
    EXPECT_EQ(style.document.category, PresetCategory::lights);
    EXPECT_EQ(style.document.scope, PresetScope::situation);
    EXPECT_TRUE(style.document.apps.empty());
}

TEST(PresetDeclaration, TextsInThreeLanguages) {
    const FactoryPreset preset =
        Preset::situation("Notas|Notes|Notas", "notas", "", PresetCategory::writing, {},
                          PresetText("Escreve.", "Writes.", "Escribe."), [](PresetBuilder& builder) {
                              bindF1(builder);
                              // The notation names no key, so F2 gets a label but no action. The
                              // checks below use it to show that labels and actions are stored
                              // apart.
                              builder.key(KeyControl::f2, PresetAction::keys("⌘λ"), "Grego|Greek|Griego");
                          });
    const PresetDocument& document = preset.document;
    EXPECT_EQ(document.name, "Notas");
    EXPECT_EQ(document.description, "Escreve.");
    EXPECT_EQ(document.sourceLanguage, "pt");
    EXPECT_FALSE(document.author.has_value());
    EXPECT_EQ(document.emoji, "");
    // F2 keeps its label in all three languages although the key map has no entry for it. Code
    // that walks the labels must not assume that an action exists for each.
    EXPECT_EQ(document.keyLabels, (KeyLabelMap{{KeyControl::f1, "Novo"}, {KeyControl::f2, "Grego"}}));
    EXPECT_EQ(document.translations.at("en"),
              (PresetTranslation{"Notes", "Writes.", {{KeyControl::f1, "New"}, {KeyControl::f2, "Greek"}}}));
    EXPECT_EQ(
        document.translations.at("es"),
        (PresetTranslation{"Notas", "Escribe.", {{KeyControl::f1, "Nuevo"}, {KeyControl::f2, "Griego"}}}));
    EXPECT_FALSE(document.keys.contains(KeyControl::f2));
    EXPECT_EQ(preset.issues, Issues{"F2: the shortcut “⌘λ” names no key"});
}

TEST(PresetDeclaration, IssuesComeInOrderWithTheValidatorsLast) {
    // Keeps one language in force for the whole test, so the validator's texts inside the
    // declaration and those from the direct call below can be compared word for word.
    const L10n::LanguageScope portuguese(AppLanguage::portuguese, {});
    // A label over 40 characters is a validator problem; the name and description are not triples.
    const std::string longLabel(45, 'x');
    // The name has two parts instead of three and the description lacks its English text, which
    // gives one issue each. The closure adds a repeated knob and an overlong label.
    const FactoryPreset preset = Preset::situation(
        "Notas|Notes", "notas", "", PresetCategory::writing, {}, PresetText("Escreve.", "", "Escribe."),
        [&](PresetBuilder& builder) {
            builder.knob(PresetKnob::fixed(KnobFunction::of(KnobFunctionKind::zoom)));
            builder.knob(PresetKnob::fixed(KnobFunction::of(KnobFunctionKind::volume)));
            // The explicit view selects the constructor for a single text. Without bars the long
            // label counts as well formed, so the builder accepts it and only the validator
            // objects.
            builder.key(KeyControl::f1, PresetAction::keys("⌘N"), PresetText(std::string_view(longLabel)));
        });
    EXPECT_EQ(preset.document.name, "Notas|Notes");
    EXPECT_EQ(preset.document.translations.at("es").name, "Notas|Notes");

    // First what the closure reported, then the name, then the description. The validator's
    // problems are appended below because it needs the finished document.
    Issues expected{"the knob is given twice", "the name must be “pt|en|es”",
                    "the description must be “pt|en|es”"};
    const std::vector<std::string> problems = PresetValidator::problems(preset.document);
    // Without this fatal check, an empty result would leave nothing to append and the test would
    // no longer show that validator problems reach the issues.
    ASSERT_FALSE(problems.empty());
    for (const std::string& problem : problems) {
        // Each validator problem is prefixed with the preset's id, which tells it apart from the
        // declaration's own messages.
        expected.push_back("notas: " + problem);
    }
    EXPECT_EQ(preset.issues, expected);
}

TEST(PresetDeclaration, DocumentIsNormalised) {
    const FactoryPreset preset =
        Preset::situation("  Notas |Notes|Notas", "notas", "", PresetCategory::writing, {},
                          PresetText("a", "b", "c"), [](PresetBuilder& builder) {
                              builder.key(KeyControl::f1, PresetAction::keys("⌘n"), "Novo|New|Nuevo");
                          });
    // Normalising again must change nothing, which shows that the declaration already returns the
    // normalised form. The name proves that work was done: splitting at bars keeps the spaces of "
    // Notas ", so it is normalisation that trims them.
    EXPECT_EQ(preset.document, preset.document.normalized());
    EXPECT_EQ(preset.document.name, "Notas");
}

} // namespace
} // namespace kestrune
