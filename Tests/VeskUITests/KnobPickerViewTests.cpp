/*
 * Checks the picker that offers knob functions in sections, from typing a search to reporting a
 * choice. Text set in the search field rebuilds the sections and rows, and a click or Return hands
 * a function to the callback, which the fixture collects in a vector. The picker is given the
 * cycle to add to and the function in force, either of which may be absent; they decide what is
 * offered and which row is marked.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Knob/KnobEditing.hpp"
#include "VeskUI/Knob/Views/KnobFunctionPicker.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

class KnobPickerViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    void TearDown() override { Animations::setInstant(false); }

    std::vector<KnobFunction> picked;
    KnobFunctionPicker::Pick recorder() {
        return [this](const KnobFunction& function) { picked.push_back(function); };
    }
};

void type(KnobFunctionPicker& picker, const QString& text) {
    picker.searchField()->editor()->setText(text);
}

void pressReturn(KnobFunctionPicker& picker) {
    QTest::keyClick(picker.searchField()->editor(), Qt::Key_Return);
}

TEST_F(KnobPickerViewTest, ASearchNarrowsTheSectionsAndReturnPicksTheFirstFunctionShown) {
    KnobFunctionPicker picker(std::nullopt, std::nullopt, recorder());
    EXPECT_EQ(picker.sections().size(), 8u);
    EXPECT_EQ(picker.rows().size(), 19u);
    EXPECT_EQ(picker.searchField()->editor()->placeholderText(), qTranslated("Buscar modo"));

    type(picker, QStringLiteral("zoom"));
    ASSERT_FALSE(picker.rows().empty());
    // The view has to show just what the search function returns for the same text, in the same
    // order.
    EXPECT_EQ(picker.sections(), KnobFunctionPicking::sections("zoom"));
    pressReturn(picker);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked.front(), picker.sections().front().functions.front());
    // The picker stays as it was: its host decides what follows.
    EXPECT_EQ(picker.searchField()->editor()->text(), "zoom");

    // Rows run through the sections in order, so the last row is the last function of the last
    // section.
    picker.rows().back()->click();
    EXPECT_EQ(picked.back(), picker.sections().back().functions.back());
}

TEST_F(KnobPickerViewTest, EmptyResultsSayWhyAndReturnPicksNothing) {
    KnobFunctionPicker picker(std::nullopt, std::nullopt, recorder());
    // The spaces around the word matter: the message quotes the search as typed, not trimmed.
    type(picker, QStringLiteral("  xyzxyz "));
    EXPECT_TRUE(picker.rows().empty());
    EXPECT_EQ(picker.emptyText(), qText(L10n::tr("Nada com “%@”", std::string("  xyzxyz "))));
    pressReturn(picker);
    EXPECT_TRUE(picked.empty());

    SequenceUuidGenerator ids;
    KnobRotation full = KnobRotation::factoryModes(ids);
    // At the limit nothing more can be added, so the picker is empty without a search and needs a
    // text that quotes none.
    while (full.modes().size() < KnobRotation::maxModeCount) {
        full = KnobEditing::adding(KnobFunctionPicking::customPair(), full, ids);
    }
    KnobFunctionPicker atLimit(full, std::nullopt, recorder());
    EXPECT_EQ(atLimit.emptyText(), qTranslated("Nada por aqui"));
}

TEST_F(KnobPickerViewTest, TheCurrentKindIsMarkedWhateverItsOptionAndHintsHaveTheirButtons) {
    KnobFunctionPicker picker(std::nullopt, KnobFunction::switchTabs(TabSwitchStyle::control), recorder());
    std::vector<const KnobFunctionRow*> selected;
    for (const KnobFunctionRow* row : picker.rows()) {
        if (row->isSelected()) {
            selected.push_back(row);
        }
        EXPECT_EQ(row->tile()->isActive(), row->isSelected());
        // A hint button exists exactly for the rows whose function has a hint.
        EXPECT_EQ(picker.hintButton(row) != nullptr, hint(row->function()).has_value());
    }
    ASSERT_EQ(selected.size(), 1u);
    // The row is matched by kind: control is in force, yet the marked row still carries its own
    // brackets option.
    EXPECT_EQ(selected.front()->function(), KnobFunction::switchTabs(TabSwitchStyle::brackets));

    for (AppLanguage language : {AppLanguage::portuguese, AppLanguage::english, AppLanguage::spanish}) {
        const L10n::LanguageScope scope(language, {});
        // Built inside the language scope, so its headers are made in that language.
        KnobFunctionPicker shown(std::nullopt, std::nullopt, recorder());
        EXPECT_EQ(shown.headers().back(), qTranslated(knobCustomSection).toUpper());
    }
}

} // namespace
} // namespace kestrune
