/*
 * Verifies the writing group of presets: the order of ids, the keys each one binds, the naming
 * rule for app presets and the meaning of the knob press. One loop applies these rules to every
 * preset in the list, and a few exact bindings are then checked on their own. The second test
 * covers the light scheme of the distraction-free preset and uses its position at the end of the
 * list to show that the others have none.
 */
#include "FactoryGroupChecks.hpp"
#include "VeskPresets/Factory/FactoryWriting.hpp"
#include "VeskPresets/PresetPalette.hpp"

#include <gtest/gtest.h>
#include <map>

namespace kestrune {
namespace {

using namespace FactoryGroupChecks;
using Texts = std::vector<std::string>;

TEST(FactoryWriting, GroupOrderKindsAndBoundKeys) {
    const FactoryList& all = FactoryWriting::all();
    expectCommonShape(all, PresetCategory::writing);
    EXPECT_EQ(idsOf(all), (Texts{"bear", "scrivener", "ulysses", "ia-writer", "day-one", "typora", "anki",
                                 "pdf-expert", "escrever-sem-distracao"}));
    // One row for each id, looked up with at(), which throws if a row is absent. In "F1-F10 F12
    // Knob" the gap says that F11 is unbound.
    const std::map<std::string, std::string> expected{
        {"bear", "F1-F12 PgUp Knob"},
        {"scrivener", "F1-F10 F12 Knob"},
        {"ulysses", "F1-F12 Knob"},
        {"ia-writer", "F1-F12 Knob"},
        {"day-one", "F1-F10 F12 Knob"},
        {"typora", "F1-F12 Knob"},
        {"anki", "F1-F8"},
        {"pdf-expert", "F1-F6 Knob"},
        {"escrever-sem-distracao", "F1-F7 F12 Knob"},
    };
    for (const FactoryPreset& preset : all) {
        const PresetDocument& document = preset.document;
        SCOPED_TRACE(document.id);
        EXPECT_EQ(boundKeys(document), expected.at(document.id));
        // Situation presets skip this block, since they need not stand for one app. The size check
        // is fatal and leaves the whole test, so a failure here also hides the results of the
        // presets that follow.
        if (document.scope == PresetScope::app) {
            // One text for the name in every language and for the app.
            ASSERT_EQ(document.apps.size(), 1U);
            EXPECT_EQ(document.apps[0].name, document.name);
            EXPECT_EQ(document.translations.at("en").name, document.name);
            EXPECT_EQ(document.translations.at("es").name, document.name);
        }
        // Binding the knob press is optional, but where it is bound it must move to the next knob
        // mode and carry the same Spanish label.
        if (document.keys.contains(KeyControl::knobPress)) {
            EXPECT_EQ(document.keys.at(KeyControl::knobPress), Action::knobNextMode());
            EXPECT_EQ(document.translations.at("es").keyLabels.at(KeyControl::knobPress), "Siguiente modo");
        }
    }
    EXPECT_EQ(all.back().document.scope, PresetScope::situation);
    EXPECT_EQ(FactoryWriting::pdfExpert().document.apps,
              (std::vector<AppReference>{{"com.readdle.PDFExpert-Mac", "PDF Expert"}}));
    // Typora's focus and typewriter modes are the function keys themselves.
    EXPECT_EQ(FactoryWriting::typora().document.keyLabels.at(KeyControl::f5), "Modo foco");
    // Anki answers with plain keys: the space bar shows the answer.
    const Action::Shortcut* space =
        FactoryWriting::anki().document.keys.at(KeyControl::f1).as<Action::Shortcut>();
    // The typed view of an action is a pointer, so it is checked before the combination is read
    // through it.
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->combo.keyCode, 49);
    EXPECT_EQ(space->combo.modifiers, Modifiers{});
}

TEST(FactoryWriting, CalmSchemeLightsEveryControlInEmber) {
    const PresetDocument& calm = FactoryWriting::distractionFree().document;
    ASSERT_EQ(calm.lightSchemes.size(), 1U);
    const PresetLightScheme& scheme = calm.lightSchemes[0];
    EXPECT_EQ(scheme.name, "Escrita calma");
    EXPECT_EQ(scheme.nameTranslations,
              (LanguageTextMap{{"en", "Calm writing"}, {"es", "Escritura calmada"}}));
    // The size and the loop work together: at() throws for a control without a colour, and the
    // size rules out a map that holds anything beyond the seventeen entries.
    EXPECT_EQ(scheme.colors.size(), 17U);
    for (const KeyControl control : allCases<KeyControl>()) {
        EXPECT_EQ(scheme.colors.at(control), PresetPalette::ember) << label(control);
    }
    EXPECT_EQ(scheme.otherKeys, OtherKeysLight::off);
    EXPECT_EQ(scheme.brightness, 2);
    EXPECT_EQ(calm.accent, RGBColor(0xC25A10));
    EXPECT_EQ(calm.knob->modes.front().function, KnobFunction::of(KnobFunctionKind::lightBrightness));
    // Only the last preset may carry light schemes. It is recognised by address and not by id,
    // which relies on all() handing out the same list at each call; a copy of the element in the
    // loop would break the comparison.
    for (const FactoryPreset& preset : FactoryWriting::all()) {
        EXPECT_EQ(preset.document.lightSchemes.empty(), &preset != &FactoryWriting::all().back())
            << preset.document.id;
    }
}

} // namespace
} // namespace kestrune
