/*
 * Drives the knob's mode editors as a user would, by clicks, key strokes, slider moves and
 * accessibility calls, and checks what they report. Each editor is built from a rotation and a
 * callback; an edit reaches the callback as a whole new rotation, which the fixture collects in a
 * vector. The tests play the host: where later steps depend on an edit, they hand the reported
 * rotation back through showMode or setRotation. Modes are followed by identifier, so a moved or
 * changed mode can be recognized afterwards.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Design/Views/SegmentedControl.hpp"
#include "VeskUI/Design/Views/ShortcutRecorderField.hpp"
#include "VeskUI/Knob/KnobEditing.hpp"
#include "VeskUI/Knob/Views/KnobFunctionPicker.hpp"
#include "VeskUI/Knob/Views/KnobModeList.hpp"
#include "VeskUI/Knob/Views/KnobModeSettings.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QAccessible>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

KnobMode modeOf(KnobFunction function, Uuid id, double sensitivity = 1.0, bool accelerates = true) {
    return KnobMode{id, std::move(function), sensitivity, accelerates};
}

class KnobModeEditorsTest : public ::testing::Test {
protected:
    // The strings are set up before a widget looks one up, and instant animations let a check
    // right after a click see the final state.
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    // The setting belongs to no single widget or test, so it has to be switched back for whatever
    // runs next.
    void TearDown() override { Animations::setInstant(false); }

    SequenceUuidGenerator ids{50};
    // Grows by one for each report, so its size counts the commits and its last element is the
    // newest rotation.
    std::vector<KnobRotation> reported;
    KnobRotationChange recorder() {
        return [this](const KnobRotation& rotation) { reported.push_back(rotation); };
    }
    // The cycle the settings and the list work on: volume, zoom, tab switching, a custom pair.
    KnobRotation cycle() {
        // Braces evaluate from left to right, so identifiers are drawn in the order of the modes.
        // Each call draws new ones, so a test calls this once and reuses the result.
        return KnobRotation::cycle(
            {modeOf(KnobFunction::of(KnobFunctionKind::volume), ids.next()),
             modeOf(KnobFunction::of(KnobFunctionKind::zoom), ids.next(), 0.5, false),
             modeOf(KnobFunction::switchTabs(TabSwitchStyle::brackets), ids.next(), 1.5),
             modeOf(KnobFunctionPicking::customPair(), ids.next())});
    }
};

// The reference points into the rotation passed in and must not outlive it; the index is not
// checked.
const KnobMode& only(const KnobRotation& rotation, std::size_t index) {
    return rotation.modes()[index];
}

TEST_F(KnobModeEditorsTest, AKeyPairRecordsOneSideAndKeepsTheOther) {
    const KeyCombo clockwise{3, Modifiers{}, "F"};
    KnobRotation rotation =
        KnobRotation::fixed(modeOf(KnobFunction::customPair(KeyCombo{}, clockwise), ids.next()));
    KnobModeSettings settings(rotation.modes().front(), rotation, recorder());
    ASSERT_NE(settings.counterClockwiseRecorder(), nullptr);
    EXPECT_EQ(settings.counterClockwiseRecorder()->shownText(), qTranslated("Clique para gravar"));
    EXPECT_EQ(settings.variantControl(), nullptr);

    settings.show();
    // The click starts the recording, and the key stroke after it is reported as the new
    // counterclockwise side. The clockwise combo has to come through untouched.
    settings.counterClockwiseRecorder()->click();
    QTest::keyClick(settings.counterClockwiseRecorder(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(reported.size(), 1u);
    const KnobKeyPair* pair = reported.back().modes().front().function.keyPair();
    ASSERT_NE(pair, nullptr);
    // Key code 0 is the A key, as in the combos of the fixed editor's test, not a missing value.
    EXPECT_EQ(pair->counterClockwise.keyCode, 0);
    EXPECT_TRUE(pair->counterClockwise.modifiers.contains(Modifiers::command()));
    EXPECT_EQ(pair->clockwise, clockwise);
}

TEST_F(KnobModeEditorsTest, VariantsChangeOnlyTheirOptionAndOtherKindsHaveNoVariantRow) {
    const KnobRotation rotation = cycle();
    KnobModeSettings tabs(only(rotation, 2), rotation, recorder());
    ASSERT_NE(tabs.variantControl(), nullptr);
    EXPECT_EQ(tabs.variantControl()->selection(), "brackets");
    tabs.variantControl()->segments().back()->click();
    ASSERT_EQ(reported.size(), 1u);
    // Compares the whole mode, so the identifier and the sensitivity of 1.5 have to survive the
    // change of style.
    EXPECT_EQ(only(reported.back(), 2),
              modeOf(KnobFunction::switchTabs(TabSwitchStyle::control), only(rotation, 2).id, 1.5));

    const KnobRotation selecting =
        KnobRotation::fixed(modeOf(KnobFunction::selectText(TextUnit::character), ids.next()));
    KnobModeSettings text(selecting.modes().front(), selecting, recorder());
    text.variantControl()->segments().back()->click();
    EXPECT_EQ(reported.back().modes().front().function, KnobFunction::selectText(TextUnit::word));

    KnobModeSettings volume(only(rotation, 0), rotation, recorder());
    EXPECT_EQ(volume.variantControl(), nullptr);
    EXPECT_EQ(volume.counterClockwiseRecorder(), nullptr);
    EXPECT_TRUE(volume.accelerationSwitch()->isChecked());
    volume.accelerationSwitch()->click();
    EXPECT_FALSE(only(reported.back(), 0).accelerates);
}

TEST_F(KnobModeEditorsTest, ADragCommitsOnceAtReleaseWhileKeyboardStepsCommitAtOnce) {
    const L10n::LanguageScope portuguese(AppLanguage::portuguese, {});
    const KnobRotation rotation = cycle();
    KnobModeSettings settings(only(rotation, 0), rotation, recorder());
    QSlider* slider = settings.sensitivitySlider();
    // One slider step is 0.25 of sensitivity, so 4 stands for 1, 7 for 1.75 and 8 for 2.
    EXPECT_EQ(slider->value(), 4);
    // Marks the handle as held, which makes the changes that follow a drag: the text already reads
    // 1,75× at step 7, but nothing is reported until the release at step 8 commits a single 2.0.
    slider->setSliderDown(true);
    for (int step : {5, 6, 7}) {
        slider->setValue(step);
    }
    EXPECT_EQ(settings.sensitivityText(), "1,75×");
    slider->setValue(8);
    EXPECT_TRUE(reported.empty());
    slider->setSliderDown(false);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_DOUBLE_EQ(only(reported.back(), 0).sensitivity, 2.0);

    // Hands the committed 2.0 back as the host would, so the next key stroke goes from step 8 to
    // step 9, which is 2.25.
    settings.showMode(only(reported.back(), 0), reported.back());
    QTest::keyClick(slider, Qt::Key_Right);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_DOUBLE_EQ(only(reported.back(), 0).sensitivity, 2.25);

    // Assistive technologies step the same way, and what reaches the commit stays in bounds.
    settings.showMode(only(reported.back(), 0), reported.back());
    QAccessibleValueInterface* value = QAccessible::queryAccessibleInterface(slider)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(slider)->text(QAccessible::Value), "2,25×");
    // The accessible value is a sensitivity, not a slider step: 5 taken as a step would give 1.25,
    // but it is clamped to 3, just as 0.1 is raised to 0.25.
    value->setCurrentValue(0.1);
    EXPECT_DOUBLE_EQ(only(reported.back(), 0).sensitivity, 0.25);
    value->setCurrentValue(5.0);
    EXPECT_DOUBLE_EQ(only(reported.back(), 0).sensitivity, 3.0);
}

TEST_F(KnobModeEditorsTest, AStoredValueBetweenStepsIsShownAndNeverWrittenBack) {
    const L10n::LanguageScope english(AppLanguage::english, {});
    KnobRotation rotation =
        KnobRotation::fixed(modeOf(KnobFunction::of(KnobFunctionKind::volume), ids.next(), 1.1));
    // 1.1 lies between step 4 (1.0) and step 5 (1.25). Placing the handle must not count as an
    // edit, or merely showing the settings would change the stored value.
    KnobModeSettings settings(rotation.modes().front(), rotation, recorder());
    EXPECT_EQ(settings.sensitivityText(), "1.1×");
    settings.showMode(rotation.modes().front(), rotation);
    EXPECT_TRUE(reported.empty());
}

TEST_F(KnobModeEditorsTest, TheFixedEditorKeepsTheParametersOfTheKindInForce) {
    const KeyCombo left{0, Modifiers{}, "A"}, right{1, Modifiers{}, "S"};
    const Uuid id = ids.next();
    const KnobRotation rotation =
        KnobRotation::fixed(modeOf(KnobFunction::customPair(left, right), id, 0.75, false));
    KnobFixedEditor editor(rotation, recorder());
    EXPECT_EQ(editor.functionButton()->accessibleName(),
              qText(L10n::tr("Função ao girar: %@", KnobFunctionPicking::customPair().title())));

    editor.openPicker();
    ASSERT_NE(editor.picker(), nullptr);
    // No cycle to join: every kind, the custom pair included.
    EXPECT_EQ(editor.picker()->rows().size(), 19u);
    // The last row is the custom pair, the kind already in force, so picking it has to report the
    // same rotation with both recorded keys, not a fresh pair.
    editor.picker()->rows().back()->click();
    EXPECT_FALSE(editor.isPicking());
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.back(), rotation);

    const KnobFunction first = KnobFunctionPicking::sections("").front().functions.front();
    editor.openPicker();
    editor.picker()->rows().front()->click();
    // Another kind replaces just the function; the identifier, the 0.75 and the switched-off
    // acceleration stay.
    EXPECT_EQ(reported.back(), KnobRotation::fixed(modeOf(first, id, 0.75, false)));
    editor.setRotation(reported.back());
    EXPECT_EQ(editor.settings()->counterClockwiseRecorder(), nullptr);
}

TEST_F(KnobModeEditorsTest, TheListAddsUpToTheLimitAndOpensTheAddedMode) {
    KnobRotation rotation = cycle();
    // Fills the cycle from four modes to eleven, one below the limit. A custom pair can be added
    // although the cycle already holds one, which makes it a usable filler.
    while (rotation.modes().size() < KnobRotation::maxModeCount - 1) {
        rotation = KnobEditing::adding(KnobFunctionPicking::customPair(), rotation, ids);
    }
    KnobModeList list(rotation, std::nullopt, recorder(), ids);
    EXPECT_TRUE(list.addButton()->isEnabled());
    EXPECT_EQ(list.addButton()->accessibleName(), qTranslated("Adicionar modo"));
    list.openPicker();
    ASSERT_NE(list.picker(), nullptr);
    list.picker()->rows().back()->click();
    ASSERT_EQ(reported.size(), 1u);
    ASSERT_EQ(reported.back().modes().size(), KnobRotation::maxModeCount);
    // The added mode's row can open once the reported rotation comes back in; until then the list
    // was given no mode with that identifier.
    list.setRotation(reported.back(), std::nullopt);
    EXPECT_EQ(list.expandedModeID(), reported.back().modes().back().id);
    ASSERT_NE(list.detail(), nullptr);
    EXPECT_EQ(list.detail()->modeID(), reported.back().modes().back().id);

    EXPECT_FALSE(list.addButton()->isEnabled());
    EXPECT_EQ(list.addButton()->accessibleName(), qText(L10n::tr("O ciclo tem no máximo %d modos", 12)));
    // Dividers lie between rows, so twelve rows have eleven and a single row has none.
    EXPECT_EQ(list.dividerCount(), 11);
}

TEST_F(KnobModeEditorsTest, MovesAndRemovalAreOffWhereTheyWouldDoNothing) {
    const KnobRotation single =
        KnobRotation::cycle({modeOf(KnobFunction::of(KnobFunctionKind::volume), ids.next())});
    KnobModeList one(single, std::nullopt, recorder(), ids);
    ASSERT_NE(one.detail(), nullptr);
    EXPECT_FALSE(one.detail()->upButton()->isEnabled());
    EXPECT_FALSE(one.detail()->downButton()->isEnabled());
    EXPECT_FALSE(one.detail()->removeButton()->isEnabled());
    EXPECT_EQ(one.detail()->removeButton()->accessibleName(),
              qTranslated("A lista precisa de pelo menos um modo"));
    // In a row's menu, action 0 moves up, 1 moves down and 3 removes; with a single mode none of
    // them could change the cycle.
    const QList<QAction*> actions = one.menuFor(one.rows().front())->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_FALSE(actions[1]->isEnabled());
    EXPECT_FALSE(actions[3]->isEnabled());
    EXPECT_EQ(one.dividerCount(), 0);

    const KnobRotation rotation = cycle();
    KnobModeList list(rotation, std::nullopt, recorder(), ids);
    EXPECT_FALSE(list.menuFor(list.rows().front())->actions()[0]->isEnabled());
    EXPECT_TRUE(list.menuFor(list.rows().front())->actions()[1]->isEnabled());
    EXPECT_FALSE(list.menuFor(list.rows().back())->actions()[1]->isEnabled());
    list.menuFor(list.rows().back())->actions()[3]->trigger();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.back().modes().size(), 3u);
    // The removal was reported but not handed back, so the list still shows four modes and
    // removing stays possible.
    EXPECT_EQ(list.detail()->removeButton()->accessibleName(), qTranslated("Remover este modo"));
}

TEST_F(KnobModeEditorsTest, TheOpenRowFollowsItsModeAndOneRowAtATimeIsOpen) {
    const KnobRotation rotation = cycle();
    const Uuid first = only(rotation, 0).id, second = only(rotation, 1).id;
    KnobModeList list(rotation, std::nullopt, recorder(), ids);
    EXPECT_EQ(list.expandedModeID(), first);
    KnobModeDetail* detail = list.detail();
    detail->downButton()->click();
    ASSERT_EQ(reported.size(), 1u);
    // The move down took the open mode from index 0 to 1. The open state follows the identifier,
    // not the position, and the detail stays the same widget object.
    list.setRotation(reported.back(), std::nullopt);
    EXPECT_EQ(list.expandedModeID(), first);
    EXPECT_EQ(list.detail(), detail);
    EXPECT_EQ(list.rows()[1]->modeID(), first);
    // Spoken positions count from 1, so the row at index 1 is read as mode 2.
    EXPECT_EQ(list.rows()[1]->accessibleName(),
              qText(L10n::tr("Modo %d: %@", 2, only(rotation, 0).function.title())));

    // Row 0 now holds the second mode. Opening it closes the other row, and a second click leaves
    // no row open, so detail() is null.
    list.rows()[0]->click();
    EXPECT_EQ(list.expandedModeID(), second);
    list.rows()[0]->click();
    EXPECT_EQ(list.expandedModeID(), std::nullopt);
    EXPECT_EQ(list.detail(), nullptr);
}

TEST_F(KnobModeEditorsTest, TheCurrentModeIsMarkedStartsOpenAndIsReadOut) {
    const KnobRotation rotation = cycle();
    const KnobMode& third = only(rotation, 2);
    KnobModeList list(rotation, third.id, recorder(), ids);
    EXPECT_EQ(list.expandedModeID(), third.id);
    const KnobModeRow* row = list.rows()[2];
    EXPECT_TRUE(row->isCurrent());
    EXPECT_TRUE(row->tile()->isActive());
    EXPECT_FALSE(list.rows()[0]->tile()->isActive());
    // Qt's query takes a non-const QObject pointer, hence the cast.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(const_cast<KnobModeRow*>(row));
    EXPECT_EQ(spoken->text(QAccessible::Name),
              qText(L10n::tr("Modo %d: %@", 3, third.function.title())) + ", " + qTranslated("atual"));
    EXPECT_EQ(spoken->text(QAccessible::Value), qTranslated("aberto"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(list.rows()[0])->text(QAccessible::Value),
              qTranslated("fechado"));
}

} // namespace
} // namespace kestrune
