/*
 * Checks how a preset becomes the list of key rows shown to the user. The function takes the
 * document, a lookup of installed app names and a flag that says whether the document is trusted.
 * Trust and the lookup decide whether text written by the preset's author may stand as the name of
 * a function or app, or must appear apart as the author's label.
 */
#include "Platform/Text/Text.hpp"
#include "PresetSamples.hpp"
#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetKeyRows.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

const InstalledAppName nothingInstalled = testing::installedApps();

// Rows contain translated text such as "Abrir", so the language is fixed for the whole life of
// each test.
struct PresetKeyRowsTest : ::testing::Test {
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

TEST_F(PresetKeyRowsTest, OneRowPerKeyWithAnActionOrAColourInControlOrder) {
    PresetDocument document = testing::samplePreset();
    document.keys.clear();
    // Added first but expected last: rows follow the order of the controls, not of insertion. A
    // disabled action still counts as an action and gets a row.
    document.keys[KeyControl::knobPress] = Action::disabled();
    document.keys[KeyControl::f1] = Action::shortcut(testing::combo("⌘N"));
    document.keyColors[KeyControl::f5] = KeyColor::white;
    document.keyLabels[KeyControl::f5] = "Realce";
    // A label alone, with neither action nor colour, must not produce a row.
    document.keyLabels[KeyControl::f9] = "Só um rótulo";

    const std::vector<PresetKeyRow> rows = keyRows(document, nothingInstalled, false);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].id(), "f1");
    // A key with only a colour has no action and no action text, yet keeps the author's label.
    EXPECT_EQ(rows[1], (PresetKeyRow{KeyControl::f5, std::nullopt, "", "lightbulb", ActionRisk::safe,
                                     std::nullopt, "Realce"}));
    EXPECT_EQ(rows[2].id(), "knobPress");
}

TEST_F(PresetKeyRowsTest, OnlyATrustedCombinationShowsItsLabelAsTheFunctionsName) {
    PresetDocument document = testing::samplePreset();
    document.keys[KeyControl::f2] = Action::shortcut(testing::combo("⌘N"));
    document.keyLabels[KeyControl::f2] = "  Nova nota ";
    document.keys[KeyControl::f3] = Action::typeText("olá");
    document.keyLabels[KeyControl::f3] = "Cumprimentar";

    const std::vector<PresetKeyRow> trusted = keyRows(document, nothingInstalled, true);
    // Index 1 is F2 and index 2 is F3, which counts on the sample supplying one earlier row. The
    // label loses its outer spaces and moves to functionTitle, leaving authorLabel empty. For
    // typed text it stays the author's label even when trusted.
    EXPECT_EQ(trusted[1].functionTitle, "Nova nota");
    EXPECT_EQ(trusted[1].authorLabel, std::nullopt);
    EXPECT_EQ(trusted[2].functionTitle, std::nullopt);
    EXPECT_EQ(trusted[2].authorLabel, "Cumprimentar");
    EXPECT_EQ(trusted[2].risk, ActionRisk::typesText);

    const std::vector<PresetKeyRow> own = keyRows(document, nothingInstalled, false);
    EXPECT_EQ(own[1].functionTitle, std::nullopt);
    EXPECT_EQ(own[1].authorLabel, "Nova nota");
}

TEST_F(PresetKeyRowsTest, ALabelThatRepeatsTheFunctionOrIsBlankIsNotShown) {
    PresetDocument document = testing::samplePreset();
    document.keys[KeyControl::f2] = Action::builtin(BuiltinAction::copy);
    // The same title in capitals still counts as a repeat, so the comparison ignores case.
    document.keyLabels[KeyControl::f2] = text::upperCased(title(BuiltinAction::copy));
    document.keys[KeyControl::f3] = Action::shortcut(testing::combo("⌘S"));
    document.keyLabels[KeyControl::f3] = " \n ";

    for (const bool trusted : {true, false}) {
        const std::vector<PresetKeyRow> rows = keyRows(document, nothingInstalled, trusted);
        for (const PresetKeyRow& row : rows) {
            EXPECT_EQ(row.functionTitle, std::nullopt) << row.id();
            EXPECT_EQ(row.authorLabel, std::nullopt) << row.id();
        }
    }
}

// The installed name wins whatever the trust. Without it, a trusted preset may use its own name
// for the app, and an untrusted one shows the identifier, so that it cannot pass one app off as
// another.
TEST_F(PresetKeyRowsTest, AnOpenedAppIsNamedAsInstalledElseByTrust) {
    PresetDocument document = testing::samplePreset();
    document.keys.clear();
    document.keys[KeyControl::f1] = Action::openApp({"com.example.notes", "Notas Falsas"});
    const InstalledAppName installed = testing::installedApps({{"com.example.notes", "Notes"}});

    EXPECT_EQ(keyRows(document, nothingInstalled, false)[0].actionText, "Abrir com.example.notes");
    EXPECT_EQ(keyRows(document, nothingInstalled, true)[0].actionText, "Abrir Notas Falsas");
    EXPECT_EQ(keyRows(document, installed, false)[0].actionText, "Abrir Notes");
    EXPECT_EQ(keyRows(document, installed, true)[0].actionText, "Abrir Notes");
    // Only the displayed text takes the installed name; the action in the row still equals the
    // document's, with the author's name for the app.
    EXPECT_EQ(keyRows(document, installed, true)[0].action, document.keys.at(KeyControl::f1));
}

} // namespace
} // namespace kestrune
