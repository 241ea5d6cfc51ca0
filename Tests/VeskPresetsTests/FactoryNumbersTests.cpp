/*
 * Checks the number presets, largely by the text their keys type. A helper reads that text from a
 * key, and the last test uses it to compare operators, digits and symbols. The first test fixes
 * the order, the apps and a few Google Sheets values; the second walks the bound keys of the group
 * to check that each has a label and, with one exception, a colour.
 */
#include "VeskPresets/Factory/FactoryNumbers.hpp"
#include "VeskPresets/PresetPalette.hpp"
#include "VeskRules/Catalog/ShortcutNotation.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using Texts = std::vector<std::string>;

std::string typed(const PresetDocument& document, KeyControl control) {
    // The pointer is null when the key holds another kind of action; the marker text then makes
    // the comparison fail with a readable value. A key that is not bound at all makes at() throw.
    const Action::TypeText* text = document.keys.at(control).as<Action::TypeText>();
    return text ? text->text : "(no text)";
}

TEST(FactoryNumbers, GroupOrderAndKinds) {
    Texts ids;
    for (const FactoryPreset& preset : FactoryNumbers::all()) {
        ids.push_back(preset.document.id);
        EXPECT_EQ(preset.issues, Texts{}) << preset.document.id;
    }
    EXPECT_EQ(ids, (Texts{"calculadora", "teclado-numerico", "simbolos-matematica", "moedas-simbolos",
                          "numbers", "excel", "google-sheets"}));
    EXPECT_EQ(FactoryNumbers::all().front(), FactoryNumbers::calculator());
    EXPECT_EQ(FactoryNumbers::otherNumberPresets().front(), FactoryNumbers::numericKeypad());

    const PresetDocument& excel = FactoryNumbers::excel().document;
    EXPECT_EQ(excel.scope, PresetScope::app);
    EXPECT_EQ(excel.apps, (std::vector<AppReference>{{"com.microsoft.Excel", "Excel"}}));
    EXPECT_EQ(FactoryNumbers::numbersApp().document.apps,
              (std::vector<AppReference>{{"com.apple.iWork.Numbers", "Numbers"}}));
    // Vectors compare by order as well as content, so Calculadora has to come before Numi.
    EXPECT_EQ(FactoryNumbers::calculator().document.apps,
              (std::vector<AppReference>{{"com.apple.calculator", "Calculadora"},
                                         {"com.dmitrynikolaev.numi", "Numi"}}));

    const PresetDocument& sheets = FactoryNumbers::googleSheets().document;
    EXPECT_EQ(sheets.category, PresetCategory::work);
    EXPECT_TRUE(sheets.apps.empty());
    EXPECT_EQ(sheets.accent, RGBColor(0x34A853));
    EXPECT_EQ(sheets.keys.at(KeyControl::f10), Action::shortcut(*ShortcutNotation::combo("⌥⌘M")));
}

TEST(FactoryNumbers, EveryKeyIsLitButTheKeypadsKnob) {
    for (const FactoryPreset& preset : FactoryNumbers::all()) {
        const PresetDocument& document = preset.document;
        for (const auto& [control, action] : document.keys) {
            // The keypad's knob press is the one bound key without a colour, and the check below
            // also fails if it gains one.
            const bool unlit = document.id == "teclado-numerico" && control == KeyControl::knobPress;
            EXPECT_EQ(document.keyColors.contains(control), !unlit) << document.id << " " << label(control);
            EXPECT_TRUE(document.keyLabels.contains(control)) << document.id << " " << label(control);
        }
        // The loop above finds missing colours; matching counts then rule out a colour on an
        // unbound key. The keypad binds all seventeen controls and has sixteen colours, so 16 + 1
        // gives 17.
        EXPECT_EQ(document.keyColors.size() + (document.id == "teclado-numerico" ? 1 : 0),
                  document.keys.size());
    }
}

TEST(FactoryNumbers, TypedSigns) {
    // The shared operator column, on every preset of the group that has one.
    for (const FactoryPreset* preset :
         {&FactoryNumbers::calculator(), &FactoryNumbers::numericKeypad(), &FactoryNumbers::currencies(),
          &FactoryNumbers::numbersApp(), &FactoryNumbers::excel()}) {
        const PresetDocument& document = preset->document;
        SCOPED_TRACE(document.id);
        EXPECT_EQ((Texts{typed(document, KeyControl::forwardDelete), typed(document, KeyControl::pageUp),
                         typed(document, KeyControl::pageDown), typed(document, KeyControl::end)}),
                  (Texts{"/", "*", "-", "+"}));
        // The label shows a true minus sign, while the key types the ASCII hyphen checked above.
        EXPECT_EQ(document.keyLabels.at(KeyControl::pageDown), "Subtrair −");
        EXPECT_EQ(document.translations.at("es").keyLabels.at(KeyControl::pageDown), "Restar −");
        EXPECT_EQ(document.keyColors.at(KeyControl::end), PresetPalette::amber);
    }

    const PresetDocument& keypad = FactoryNumbers::numericKeypad().document;
    Texts digits;
    // Digits run as on a keyboard's number row, so 0 comes after 9, on F10, and F11 and F12 type
    // the comma and the point.
    for (const KeyControl control : functionKeys()) {
        digits.push_back(typed(keypad, control));
    }
    EXPECT_EQ(digits, (Texts{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", ",", "."}));
    EXPECT_EQ(keypad.translations.at("en").keyLabels.at(KeyControl::f10), "0");
    EXPECT_EQ(keypad.keys.at(KeyControl::knobPress), Action::shortcut(*ShortcutNotation::combo("↩")));

    // The signs themselves, not their ASCII look-alikes.
    const PresetDocument& maths = FactoryNumbers::mathSymbols().document;
    EXPECT_EQ(typed(maths, KeyControl::f1), "\u00D7");
    EXPECT_EQ(typed(maths, KeyControl::f2), "\u00F7");
    // This minus is U+2212, unlike the shared operator column, where Page Down types the ASCII
    // hyphen.
    EXPECT_EQ(typed(maths, KeyControl::f3), "\u2212");
    // One key may type several characters, here three.
    EXPECT_EQ(typed(FactoryNumbers::currencies().document, KeyControl::f2), "US$");
}

} // namespace
} // namespace kestrune
