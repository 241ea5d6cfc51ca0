/*
 * Drives the knob rotation editor against a store: a test puts a configuration in place, builds
 * the editor over store->profiles(), clicks its tiles, and reads the outcome back from the
 * configuration. Edits made through the fixture bypass the editor, so they act as changes arriving
 * from elsewhere while it is on screen. The editor works on the selected profile, and a profile
 * without its own rotation falls back to the all-apps one; much of what is checked is which of the
 * two a click reads and which it writes. The live current mode is separate state, kept per owner
 * beside the configuration.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/MotionScope.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/PanelTile.hpp"
#include "VeskUI/Design/Views/SegmentedControl.hpp"
#include "VeskUI/Design/Views/ShortcutRecorderField.hpp"
#include "VeskUI/Knob/KnobEditing.hpp"
#include "VeskUI/Knob/Views/KnobModeList.hpp"
#include "VeskUI/Knob/Views/KnobModeSettings.hpp"
#include "VeskUI/Knob/Views/KnobRotationEditor.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QLabel>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

// Keeps just the function of each mode, in cycle order, so that a comparison with a default cycle
// does not depend on the ids or settings of its modes.
std::vector<KnobFunctionKind> kindsOf(const KnobRotation& rotation) {
    std::vector<KnobFunctionKind> kinds;
    for (const KnobMode& mode : rotation.modes()) {
        kinds.push_back(mode.function.kind());
    }
    return kinds;
}

class KnobRotationEditorTest : public AppStoreTest {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    // Instant animation is switched through a static call, so it would outlast this test and reach
    // others in the same process if it were not turned back off.
    void TearDown() override { Animations::setInstant(false); }

    // Sets the all-apps profile's rotation (and makes every other edit) without the editor.
    void edit(const std::function<Configuration(const Configuration&)>& change) { store->apply(change); }
    void setGlobalRotation(const std::optional<KnobRotation>& rotation) {
        edit([&](const Configuration& current) { return settingKnobRotation(current, rotation, globalID); });
    }
    // Reads what the profile itself stores: nullopt means it has no rotation of its own, though
    // one from all apps may still apply to it. The profile must exist, because the lookup is
    // dereferenced directly.
    const std::optional<KnobRotation>& ownRotation(const Uuid& profileID) const {
        return configuration().profile(profileID)->knobRotation;
    }
    // A, B, C: volume, zoom, page.
    KnobRotation threeModes() {
        // Each call draws new ids, so two cycles built here hold the same functions but different
        // modes.
        return KnobRotation::cycle(
            {KnobMode{ids.next(), KnobFunction::of(KnobFunctionKind::volume), 1, true},
             KnobMode{ids.next(), KnobFunction::of(KnobFunctionKind::zoom), 1, true},
             KnobMode{ids.next(), KnobFunction::of(KnobFunctionKind::page), 1, false}});
    }
    // Changes only the live state, never the rotation, and each owner has its own entry, so
    // marking a mode for one profile leaves the other's alone.
    void makeCurrent(const Uuid& owner, const Uuid& modeID) {
        store->modeState.modify([&](KnobModeState& state) { state.currentModeByOwner[owner] = modeID; });
    }
};

// These tests never show the editor, so isVisible() would be false for its labels. isVisibleTo()
// asks instead whether the label would appear once the given widget did, which still leaves out
// labels that were hidden on purpose.
bool showsLabel(const QWidget& widget, const QString& text) {
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
        if (label->text() == text && label->isVisibleTo(&widget)) {
            return true;
        }
    }
    return false;
}

TEST_F(KnobRotationEditorTest, AllAppsWithoutARotationOffersTheFactoryCycleOrOneVolumeMode) {
    // The fixture's configuration starts with a rotation for all apps, so it has to be cleared to
    // reach the unset kind.
    setGlobalRotation(std::nullopt);
    KnobRotationEditor editor(store->profiles());
    PanelTile* original = editor.kindTile(KnobRotationKind::unset);
    EXPECT_EQ(original->content().caption, qTranslated("Original"));
    EXPECT_EQ(original->content().symbolName, "keyboard");
    EXPECT_TRUE(original->isActive());
    EXPECT_TRUE(showsLabel(*editor.settings(), qTranslated("Knob original")));

    // Counting starts after the setup edit, and the reference keeps following later changes. The
    // click on the tile already active must leave it at 0.
    int& changes = count(store->configuration);
    original->click();
    EXPECT_EQ(changes, 0);

    std::optional<Theme::Movement> movement;
    // The motion is sampled inside the observer, during the change itself; reading it after the
    // click would say nothing about the motion the change was made under.
    Subscription watch = store->configuration.observe([&](const auto&) { movement = motionInForce(); });
    editor.kindTile(KnobRotationKind::modes)->click();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(movement, Theme::Movement(MainMotion::swap));
    ASSERT_TRUE(ownRotation(globalID));
    // The rotation was cleared without the editor, so there is no earlier cycle to bring back and
    // the five default modes appear.
    EXPECT_EQ(kindsOf(*ownRotation(globalID)),
              (std::vector{KnobFunctionKind::volume, KnobFunctionKind::scrollVertical,
                           KnobFunctionKind::scrollHorizontal, KnobFunctionKind::zoom,
                           KnobFunctionKind::switchTabs}));
    EXPECT_TRUE(editor.kindTile(KnobRotationKind::modes)->isActive());
    ASSERT_NE(editor.modeList(), nullptr);
    EXPECT_EQ(editor.modeList()->rows().size(), 5u);

    editor.kindTile(KnobRotationKind::unset)->click();
    EXPECT_EQ(ownRotation(globalID), std::nullopt);
    editor.kindTile(KnobRotationKind::fixed)->click();
    // One write for each change of kind: modes, unset, then fixed. The first click, on the active
    // tile, added none.
    EXPECT_EQ(changes, 3);
    ASSERT_TRUE(ownRotation(globalID));
    EXPECT_FALSE(ownRotation(globalID)->cycles());
    EXPECT_EQ(kindsOf(*ownRotation(globalID)), (std::vector{KnobFunctionKind::volume}));
    EXPECT_NE(editor.fixedEditor(), nullptr);
}

TEST_F(KnobRotationEditorTest, AnAppProfileFollowsTheAllAppsCycleAndTakesItOver) {
    const KnobRotation inherited = threeModes();
    setGlobalRotation(inherited);
    // The second mode is made current so that the fixed-mode check further down cannot pass by
    // just taking the first one.
    makeCurrent(globalID, inherited.modes()[1].id);
    store->selectedProfileID.set(editorID);
    KnobRotationEditor editor(store->profiles());
    PanelTile* follow = editor.kindTile(KnobRotationKind::unset);
    EXPECT_EQ(follow->content().caption, qTranslated("Seguir Todos os apps"));
    EXPECT_TRUE(follow->isActive());
    std::vector<std::optional<long long>> numbers;
    // findChildren() returns the tiles in child order, so the collected numbers check the order of
    // the modes as well as their count.
    for (const PanelTile* tile : editor.settings()->findChildren<PanelTile*>()) {
        EXPECT_TRUE(tile->content().isFaint);
        numbers.push_back(tile->content().number);
    }
    EXPECT_EQ(numbers, (std::vector<std::optional<long long>>{1, 2, 3}));

    editor.kindTile(KnobRotationKind::modes)->click();
    EXPECT_EQ(ownRotation(editorID), inherited);
    // Goes back to following, so that the next click starts from the inherited cycle and not from
    // the copy the profile has just taken.
    editor.kindTile(KnobRotationKind::unset)->click();
    EXPECT_EQ(ownRotation(editorID), std::nullopt);
    // From following all apps, the fixed mode is the one recorded as current for all apps.
    editor.kindTile(KnobRotationKind::fixed)->click();
    EXPECT_EQ(ownRotation(editorID), KnobRotation::fixed(inherited.modes()[1]));

    // An inherited fixed rotation shows one tile without a number.
    edit([&](const Configuration& current) { return settingKnobRotation(current, std::nullopt, editorID); });
    setGlobalRotation(KnobRotation::fixed(inherited.modes()[0]));
    const auto tiles = editor.settings()->findChildren<PanelTile*>();
    ASSERT_EQ(tiles.size(), 1);
    EXPECT_EQ(tiles.front()->content().number, std::nullopt);

    // Nothing in force anywhere: nothing to show.
    setGlobalRotation(std::nullopt);
    EXPECT_TRUE(editor.settings()->findChildren<PanelTile*>().empty());
    // The original-knob label belongs to the all-apps profile, where the first test expects it; an
    // app profile with nothing to inherit shows neither tiles nor that label.
    EXPECT_FALSE(showsLabel(*editor.settings(), qTranslated("Knob original")));
}

TEST_F(KnobRotationEditorTest, ACycleLeftForAnotherKindComesBackAsItWas) {
    const KnobRotation cycle = threeModes();
    setGlobalRotation(cycle);
    makeCurrent(globalID, cycle.modes()[1].id);
    KnobRotationEditor editor(store->profiles());
    EXPECT_EQ(editor.currentModeID(), cycle.modes()[1].id);

    editor.kindTile(KnobRotationKind::fixed)->click();
    // Fixing the rotation keeps the current mode, zoom, and not the first of the cycle, volume.
    EXPECT_EQ(ownRotation(globalID), KnobRotation::fixed(cycle.modes()[1]));
    // The fixed function changes in between.
    store->profiles().setKnobRotation(KnobEditing::settingFunction(
        KnobFunction::of(KnobFunctionKind::brightness), cycle.modes()[1].id, *ownRotation(globalID)));
    // The brightness edit hit a mode with the same id as the cycle's second one, yet zoom comes
    // back there: the cycle is restored whole, with nothing merged from the fixed mode.
    editor.kindTile(KnobRotationKind::modes)->click();
    EXPECT_EQ(ownRotation(globalID), cycle);

    // Leaving through unset must keep the cycle just as leaving through fixed does.
    editor.kindTile(KnobRotationKind::unset)->click();
    editor.kindTile(KnobRotationKind::modes)->click();
    EXPECT_EQ(ownRotation(globalID), cycle);
}

TEST_F(KnobRotationEditorTest, AStashedCycleNeverReachesAnotherProfile) {
    const KnobRotation cycle = threeModes();
    setGlobalRotation(cycle);
    KnobRotationEditor editor(store->profiles());
    editor.kindTile(KnobRotationKind::fixed)->click();
    const KnobRotation fixed = *ownRotation(globalID);

    // The editor stays on screen while another profile is chosen.
    store->selectedProfileID.set(editorID);
    // This profile has left no cycle of its own and follows the all-apps rotation, now fixed. Its
    // new cycle therefore starts with that inherited mode and takes nothing from the cycle put
    // aside for all apps.
    editor.kindTile(KnobRotationKind::modes)->click();
    ASSERT_TRUE(ownRotation(editorID));
    EXPECT_NE(ownRotation(editorID), cycle);
    EXPECT_EQ(ownRotation(editorID)->modes().front(), fixed.modes().front());

    // Back on all apps, its own cycle comes back.
    store->selectedProfileID.set(globalID);
    editor.kindTile(KnobRotationKind::modes)->click();
    EXPECT_EQ(ownRotation(globalID), cycle);
}

TEST_F(KnobRotationEditorTest, EachProfileKeepsItsStashedCycleThroughTheOthersAndANewEditor) {
    const KnobRotation globalCycle = threeModes();
    // Both cycles have the same functions, so their differing ids are what would reveal one
    // profile getting the other's.
    const KnobRotation editorCycle = threeModes();
    setGlobalRotation(globalCycle);
    edit([&](const Configuration& current) { return settingKnobRotation(current, editorCycle, editorID); });
    {
        // The inner scope destroys this editor before the next is built, so a cycle that comes
        // back afterwards cannot have been kept in the widget.
        KnobRotationEditor editor(store->profiles());
        editor.kindTile(KnobRotationKind::fixed)->click();
        // Another profile leaves its own cycle too, while the editor stays on screen.
        store->selectedProfileID.set(editorID);
        // The two profiles leave by different ways, all apps through fixed and this one through
        // unset.
        editor.kindTile(KnobRotationKind::unset)->click();
        store->selectedProfileID.set(globalID);
    }
    // Leaving the knob's page drops the editor; the next one still has both cycles.
    KnobRotationEditor editor(store->profiles());
    editor.kindTile(KnobRotationKind::modes)->click();
    EXPECT_EQ(ownRotation(globalID), globalCycle);
    store->selectedProfileID.set(editorID);
    editor.kindTile(KnobRotationKind::modes)->click();
    EXPECT_EQ(ownRotation(editorID), editorCycle);
}

TEST_F(KnobRotationEditorTest, TheNoticeBindsTheKnobPressWhileNothingSwitchesModes) {
    KnobRotationEditor editor(store->profiles());
    ASSERT_NE(editor.modeSwitcherNotice(), nullptr);
    // The starting configuration switches modes with the knob press, so the notice exists but
    // stays hidden until that action is removed below.
    EXPECT_TRUE(editor.modeSwitcherNotice()->isHidden());

    store->profiles().setAction(std::nullopt, KeyControl::knobPress);
    EXPECT_FALSE(editor.modeSwitcherNotice()->isHidden());
    auto* bind = editor.modeSwitcherNotice()->findChild<MainIconButton*>();
    ASSERT_NE(bind, nullptr);
    EXPECT_EQ(bind->accessibleName(), qTranslated("Trocar de modo ao pressionar o knob"));
    bind->click();
    EXPECT_EQ(configuration().globalProfile().keys.at(KeyControl::knobPress), Action::knobNextMode());
    EXPECT_TRUE(editor.modeSwitcherNotice()->isHidden());

    // An app profile inheriting a key that switches modes needs no notice.
    edit([&](const Configuration& current) {
        // Each call returns a new configuration, so the result is passed on to the next; starting
        // again from current would lose the step before. Mode switching moves from the knob press
        // to F5 and is set for all apps only, so the app profile finds it by inheritance.
        Configuration changed = settingAction(current, std::nullopt, KeyControl::knobPress, globalID);
        changed = settingAction(changed, Action::knobNextMode(), KeyControl::f5, globalID);
        return settingKnobRotation(changed, threeModes(), editorID);
    });
    store->selectedProfileID.set(editorID);
    ASSERT_NE(editor.modeSwitcherNotice(), nullptr);
    EXPECT_TRUE(editor.modeSwitcherNotice()->isHidden());
}

TEST_F(KnobRotationEditorTest, TheLiveModeCountsOnlyWhenItIsInTheProfilesOwnCycle) {
    const KnobRotation own = threeModes();
    edit([&](const Configuration& current) { return settingKnobRotation(current, own, editorID); });
    const KnobRotation global = *configuration().globalProfile().knobRotation;
    // The two owners get current modes at different positions, 1 and 2, so showing the wrong
    // owner's mode would be noticed.
    makeCurrent(globalID, global.modes()[1].id);
    makeCurrent(editorID, own.modes()[2].id);
    store->selectedProfileID.set(editorID);
    KnobRotationEditor editor(store->profiles());

    store->frontmostApp.set(browserApp); // all apps in force
    // The selected profile decides which mode is shown, not the frontmost app: index 2 comes from
    // this profile's own record, although the all-apps profile has index 1 recorded.
    EXPECT_EQ(editor.currentModeID(), own.modes()[2].id);
    ASSERT_NE(editor.modeList(), nullptr);
    EXPECT_TRUE(editor.modeList()->rows()[2]->isCurrent());

    makeCurrent(editorID, own.modes()[0].id);
    store->frontmostApp.set(editorApp);
    EXPECT_EQ(editor.currentModeID(), own.modes()[0].id);
    EXPECT_TRUE(editor.modeList()->rows()[0]->isCurrent());
}

TEST_F(KnobRotationEditorTest, ChildEditorsReportThroughTheOneStoreCall) {
    KnobRotationEditor editor(store->profiles());
    ASSERT_NE(editor.modeList(), nullptr);
    int& changes = count(store->configuration);
    std::optional<Theme::Movement> movement;
    Subscription watch = store->configuration.observe([&](const auto&) { movement = motionInForce(); });
    KnobModeDetail* detail = editor.modeList()->detail();
    ASSERT_NE(detail, nullptr);
    // The list opens one row by itself. Its mode is found at index 1 after one step down, so it
    // began at index 0.
    detail->downButton()->click();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(movement, Theme::Movement(MainMotion::swap));
    // The open row and its settings stayed where the mode went.
    EXPECT_EQ(editor.modeList()->detail(), detail);
    EXPECT_EQ(editor.modeList()->rows()[1]->modeID(), detail->modeID());
    detail->settings()->accelerationSwitch()->click();
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(configuration().globalProfile().knobRotation->modes()[1].accelerates);
}

} // namespace
} // namespace kestrune
