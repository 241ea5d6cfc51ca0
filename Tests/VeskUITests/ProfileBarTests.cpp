/*
 * Checks the profile bar from its wording up to its widgets. The plain tests call the chip's
 * presentation functions with hand-made states, while the fixture's tests change a store, then
 * read the sentences worked out from its configuration or a live bar built over it. Clicks and
 * keys go in through the widgets, and the results are read back from both the store and the bar,
 * so the two must agree. Some effects must show as soon as a call returns; others are queued, and
 * settle() has to run before they are checked. Expected texts are Portuguese unless a
 * LanguageScope is in force.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/SidewaysStrip.hpp"
#include "VeskUI/Profiles/ProfileBarPresentation.hpp"
#include "VeskUI/Profiles/Views/LiveProfileIndicator.hpp"
#include "VeskUI/Profiles/Views/NewProfilePopover.hpp"
#include "VeskUI/Profiles/Views/ProfileBar.hpp"
#include "VeskUI/Profiles/Views/ProfileChip.hpp"
#include "VeskUI/Profiles/Views/ProfileEditor.hpp"
#include "VeskUI/Profiles/Views/ProfileMarkView.hpp"
#include "VeskUI/Profiles/Views/ProfilePresetsButton.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

// One chip state with the tooltip and the spoken label it must give; `what` is printed only when a
// check fails, to tell the rows apart.
struct ChipCase {
    const char* what;
    ProfileChipState state;
    const char* helpText;
    const char* label;
};

// The tooltip gives one state only, so a chip both pinned and live reads "Editor · fixado", while
// the label lists both: "Perfil Editor, fixado, em uso agora".
TEST(ProfileChipPresentationTests, TheTooltipNamesThePinFirstAndTheLabelSaysEverything) {
    UIStrings::bootstrap();
    Profile editor;
    // No custom name is set, so the "Editor" in the expected texts has to come from the app.
    editor.kind = ProfileKind::app(editorApp);
    const ChipCase cases[] = {
        {"pinned, so live too",
         {.isSelected = false, .isLive = true, .isPinned = true, .isEditable = true},
         "Editor · fixado",
         "Perfil Editor, fixado, em uso agora"},
        {"live only",
         {.isSelected = false, .isLive = true, .isPinned = false, .isEditable = true},
         "Editor · em uso agora",
         "Perfil Editor, em uso agora"},
        {"neither", {}, "Editor", "Perfil Editor"},
    };
    for (const ChipCase& test : cases) {
        EXPECT_EQ(ProfileChipPresentation::helpText(editor, test.state), test.helpText) << test.what;
        EXPECT_EQ(ProfileChipPresentation::accessibilityLabel(editor, test.state), test.label) << test.what;
    }
    // A default Profile is the global one, and its label is a phrase of its own, not "Perfil"
    // followed by a name.
    const Profile global;
    EXPECT_EQ(ProfileChipPresentation::accessibilityLabel(global, {}), "Perfil de todos os apps");
    // The scope holds until the end of the test, so the Portuguese checks have to come before it.
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(ProfileChipPresentation::accessibilityLabel(editor, cases[0].state),
              "Editor profile, pinned, in use now");
}

// In colours() the first flag is the selection and the second the pointer. With the first set, the
// second must change nothing; with it clear, the pointer changes the background.
TEST(ProfileChipPresentationTests, SelectionWinsOverThePointerAndThePencilFollowsTheSelectedEditableChip) {
    const ResolvedTheme& theme = ResolvedTheme::fallback();
    EXPECT_EQ(ProfileChipPresentation::colours(true, true, theme),
              ProfileChipPresentation::colours(true, false, theme));
    EXPECT_EQ(ProfileChipPresentation::colours(false, true, theme).background, theme.overlays.fillHover);
    EXPECT_EQ(ProfileChipPresentation::colours(false, false, theme).background, theme.overlays.fill);
    EXPECT_EQ(ProfileChipPresentation::colours(false, false, theme).border, theme.overlays.hairline);
    const ProfileChipState selectedGlobal{
        .isSelected = true, .isLive = false, .isPinned = false, .isEditable = false};
    const ProfileChipState selectedApp{
        .isSelected = true, .isLive = false, .isPinned = false, .isEditable = true};
    EXPECT_FALSE(ProfileChipPresentation::showsPencil(selectedGlobal));
    // The padding goes with the pencil: 12 at the trailing edge without it, 6 when it is shown.
    EXPECT_EQ(ProfileChipPresentation::trailingPadding(selectedGlobal), 12);
    EXPECT_TRUE(ProfileChipPresentation::showsPencil(selectedApp));
    EXPECT_EQ(ProfileChipPresentation::trailingPadding(selectedApp), 6);
    // Being editable is not enough: without the selection there is no pencil, just as the selected
    // global chip has none.
    EXPECT_FALSE(ProfileChipPresentation::showsPencil(
        {.isSelected = false, .isLive = false, .isPinned = false, .isEditable = true}));
}

// Adds a bar and its model to the store fixture. A test's own bar is a local, so it is destroyed
// before the model and the store it was built on.
class ProfileBarTest : public AppStoreTest {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        // With animations instant, checks can follow a click directly without waiting for a
        // transition to end.
        Animations::setInstant(true);
    }
    // The switch is static and outlives the fixture; left on, it would carry over into later tests
    // of the same process.
    void TearDown() override { Animations::setInstant(false); }

    // Runs the queued work first and the deferred deletions second, because that work may itself
    // call deleteLater(). Qt's processEvents() does not deliver such deletions here, so they are
    // sent by type, to all objects, and a closed editor is really gone afterwards.
    void settle() {
        mainLoop.runUntilIdle();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The bar has to be shown, since isVisible() is false for any child of a hidden window. Its
    // width is one that a test can narrow later to make the chips overflow.
    std::unique_ptr<ProfileBar> makeBar() {
        auto bar = std::make_unique<ProfileBar>(store->profiles(), model, mainLoop, store->navigation());
        bar->resize(1120, 48);
        bar->show();
        return bar;
    }
    // Whatever the model asks through this callback is answered yes at once, so nothing waits for
    // a person. `services` belongs to the base class and is therefore built before this member.
    MainModel model{services, [](std::string, std::function<void(bool)> answer) { answer(true); }};
};

// Walks the order of precedence: a valid pin first, then the profile covering the app in front,
// then the global one.
TEST_F(ProfileBarTest, TheLiveLineNamesThePinElseTheAppInFrontAndItsProfile) {
    const Uuid groupID = store->profiles().addNamedProfile("Navegação");
    store->profiles().addApp(browserApp, groupID);
    const Configuration& config = configuration();
    // No pin and no app: nothing.
    EXPECT_EQ(LiveProfileLine::of(config, std::nullopt).kind, LiveProfileLine::Kind::none);
    // The line has nothing to say here, yet a profile is still in force: the global one.
    EXPECT_EQ(liveProfileID(config, std::nullopt), globalID);
    // An app only a group covers uses that group; an uncovered one the global profile.
    EXPECT_EQ(LiveProfileLine::of(config, browserApp),
              (LiveProfileLine{LiveProfileLine::Kind::following, "Browser", "Navegação"}));
    EXPECT_EQ(LiveProfileLine::of(config, browserApp).sentence(),
              "Browser está na frente e usa o perfil Navegação");
    EXPECT_EQ(LiveProfileLine::of(config, AppReference{"org.example.Other", "Other"}).profileName,
              "Todos os apps");
    EXPECT_EQ(liveProfileID(config, browserApp), groupID);
    // A pin to a missing profile is none.
    Configuration dangling = config;
    // The id is well formed but belongs to no profile, so the line falls back to the app in front.
    // The change is made on a copy, and the store keeps its valid configuration.
    dangling.pinnedProfileID = *Uuid::fromString("0A0B0C0D-0000-4000-8000-00000000FFFF");
    EXPECT_EQ(LiveProfileLine::of(dangling, browserApp).kind, LiveProfileLine::Kind::following);
    store->profiles().setPinnedProfile(editorID);
    // A pin needs no app: none is passed, and the line's app name stays empty.
    EXPECT_EQ(LiveProfileLine::of(configuration(), std::nullopt),
              (LiveProfileLine{LiveProfileLine::Kind::pinned, "", "Editor"}));
    EXPECT_EQ(LiveProfileLine::of(configuration(), std::nullopt).sentence(),
              "O perfil Editor está fixado e vale em qualquer app");
}

// The default name of a new profile already says "profile": the chip, the pin and the app in front
// name it once, in every language.
TEST_F(ProfileBarTest, AProfileWhoseNameSaysProfileIsNamedOnceInEverySentence) {
    // The name is stored as text in the language of this moment, so it stays "Novo perfil" in the
    // English and Spanish sentences too.
    const Uuid groupID = store->profiles().addNamedProfile(L10n::tr("Novo perfil"));
    store->profiles().addApp(browserApp, groupID);
    // Used only in the first loop, before setPinnedProfile() changes the configuration it was read
    // from.
    const Profile& group = *configuration().profile(groupID);
    // One language with the chip's label and both sentences, each holding the name without a
    // second word for "profile" beside it.
    struct Case {
        AppLanguage language;
        const char* chip;
        const char* following;
        const char* pinned;
    };
    const Case cases[] = {
        {AppLanguage::portuguese, "Novo perfil", "Browser está na frente e usa o Novo perfil",
         "O Novo perfil está fixado e vale em qualquer app"},
        {AppLanguage::english, "Novo perfil", "Browser is in front and uses the Novo perfil",
         "The Novo perfil is pinned and applies in any app"},
        {AppLanguage::spanish, "Novo perfil", "Browser está al frente y usa el Novo perfil",
         "El Novo perfil está fijado y vale en cualquier app"},
    };
    for (const Case& c : cases) {
        const L10n::LanguageScope scope(c.language, {});
        EXPECT_EQ(ProfileChipPresentation::accessibilityLabel(group, {}), c.chip);
        EXPECT_EQ(LiveProfileLine::of(configuration(), browserApp).sentence(), c.following);
    }
    // The pin is set between two loops because it outranks the app in front: set earlier, the
    // first loop would get the pinned sentence for each language.
    store->profiles().setPinnedProfile(groupID);
    for (const Case& c : cases) {
        const L10n::LanguageScope scope(c.language, {});
        EXPECT_EQ(LiveProfileLine::of(configuration(), std::nullopt).sentence(), c.pinned);
    }
}

TEST_F(ProfileBarTest, TheFrontAppChoiceIsDimmedWithoutAnAppAndWhileAProfileCoversIt) {
    // With no app there is no note, and the reason goes into the info text, which the popover's
    // row shows as its tooltip.
    EXPECT_EQ(FrontmostAppChoice::of(configuration(), std::nullopt),
              (FrontmostAppChoice{false, std::nullopt, "Nenhum app em primeiro plano."}));
    const FrontmostAppChoice free = FrontmostAppChoice::of(configuration(), browserApp);
    EXPECT_TRUE(free.isEnabled);
    EXPECT_EQ(free.note, "Browser");
    const Uuid groupID = store->profiles().addNamedProfile("Navegação");
    store->profiles().addApp(browserApp, groupID);
    const FrontmostAppChoice covered = FrontmostAppChoice::of(configuration(), browserApp);
    EXPECT_FALSE(covered.isEnabled);
    EXPECT_EQ(covered.note, "Já tem perfil");
    // Only the note tells why the choice is off; the info text is the same for a covered app as
    // for a free one.
    EXPECT_EQ(covered.info, free.info);
}

TEST_F(ProfileBarTest, TheGlobalChipComesFirstAndCustomProfilesGetNoIcon) {
    // The global profile last in the list still leads the bar.
    store->apply([](const Configuration& current) {
        Configuration moved = current;
        // Moves the first profile to the end: global, editor becomes editor, global. The bar must
        // still show global, editor and then the new group.
        std::rotate(moved.profiles.begin(), moved.profiles.begin() + 1, moved.profiles.end());
        return moved;
    });
    const Uuid groupID = store->profiles().addNamedProfile("Trabalho");
    store->profiles().addApp(browserApp, groupID);
    auto bar = makeBar();
    const std::vector<ProfileChip*> chips = bar->chips();
    ASSERT_EQ(chips.size(), 3u);
    EXPECT_EQ(chips[0], bar->chip(globalID));
    EXPECT_EQ(chips[1], bar->chip(editorID));
    EXPECT_EQ(chips[2], bar->chip(groupID));
    // The group covers an app, yet its badge keeps the tag instead of taking that app's icon.
    EXPECT_EQ(chips[2]->badge()->mark()->mark(), ProfileMark::tag());
    // The global chip has no pencil and no menu; it still selects.
    EXPECT_FALSE(chips[0]->showsPencil());
    EXPECT_TRUE(chips[0]->menuItems().isEmpty());
    EXPECT_EQ(chips[1]->menuItems(), QStringList{"Editar perfil"});
    QTest::mouseClick(chips[0]->body(), Qt::LeftButton);
    EXPECT_EQ(store->selectedProfileID.value(), globalID);
    EXPECT_TRUE(chips[0]->state().isSelected);
    EXPECT_TRUE(chips[0]->body()->isChecked());
    EXPECT_FALSE(chips[0]->showsPencil());
    // The global profile is in use here because there is neither a pin nor an app in front, not
    // because it was just clicked.
    EXPECT_EQ(chips[0]->body()->accessibleName(), "Perfil de todos os apps, em uso agora");
    EXPECT_EQ(bar->presetsButton()->accessibleName(), "Presets");
    EXPECT_EQ(bar->addButton()->accessibleName(), "Criar um perfil");
}

TEST_F(ProfileBarTest, ChipsFollowSelectionPinAndTheAppInFrontAndKeepTheirWidgets) {
    auto bar = makeBar();
    // Kept through all the changes below, to prove at the end that the bar updates this widget
    // instead of building another.
    ProfileChip* editorChip = bar->chip(editorID);
    EXPECT_FALSE(editorChip->showsPencil());
    QTest::mouseClick(editorChip->body(), Qt::LeftButton);
    EXPECT_EQ(store->selectedProfileID.value(), editorID);
    EXPECT_TRUE(editorChip->showsPencil());
    EXPECT_EQ(editorChip->pencil()->accessibleName(), "Editar perfil");
    // Selecting changes nothing of which profile is in force.
    EXPECT_TRUE(bar->chip(globalID)->state().isLive);
    EXPECT_FALSE(bar->indicator()->isVisible());
    // No settle() follows, so the chips, tooltip and indicator must be up to date when set()
    // returns.
    store->frontmostApp.set(editorApp);
    EXPECT_TRUE(editorChip->state().isLive);
    EXPECT_FALSE(bar->chip(globalID)->state().isLive);
    EXPECT_TRUE(editorChip->badge()->isLive());
    EXPECT_EQ(editorChip->toolTip(), "Editor · em uso agora");
    EXPECT_TRUE(bar->indicator()->isVisible());
    EXPECT_EQ(bar->indicator()->accessibleName(), "Editor está na frente e usa o perfil Editor");
    // The editor's app is still in front, so this also shows the pin winning over it.
    store->profiles().setPinnedProfile(globalID);
    EXPECT_TRUE(bar->chip(globalID)->state().isPinned);
    EXPECT_TRUE(bar->chip(globalID)->pinMark()->isVisible());
    EXPECT_EQ(bar->chip(globalID)->toolTip(), "Todos os apps · fixado");
    EXPECT_EQ(bar->indicator()->toolTip(), "O perfil Todos os apps está fixado e vale em qualquer app");
    EXPECT_EQ(bar->chip(editorID), editorChip) << "the same chip widget, drawn again";
    // Hovering an unselected chip; the selected one keeps its look.
    ProfileChip* globalChip = bar->chip(globalID);
    // The event is sent straight to the chip, so the result does not depend on where the real
    // pointer is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(globalChip, &enter);
    EXPECT_TRUE(globalChip->isHovering());
}

TEST_F(ProfileBarTest, TheEditorOpensOnItsChipOneAtATimeAndRemovalSelectsTheGlobalProfile) {
    const Uuid groupID = store->profiles().addNamedProfile("Trabalho");
    auto bar = makeBar();
    bar->chip(editorID)->edit();
    ASSERT_NE(bar->editor(), nullptr);
    EXPECT_EQ(bar->editedProfileID(), editorID);
    EXPECT_EQ(bar->editor()->profileID(), editorID);
    // The global chip's edit does nothing.
    bar->chip(globalID)->edit();
    EXPECT_EQ(bar->editedProfileID(), editorID);
    // Opening another closes the first without that closing the new one.
    bar->chip(groupID)->edit();
    // Lets the first editor finish closing. Its late end must not clear the id of the editor that
    // has since taken its place.
    settle();
    EXPECT_EQ(bar->editedProfileID(), groupID);
    ASSERT_NE(bar->editor(), nullptr);
    EXPECT_EQ(bar->editor()->profileID(), groupID);
    // Return in the name field closes it.
    QTest::keyClick(bar->editor()->nameField(), Qt::Key_Return);
    settle();
    EXPECT_EQ(bar->editedProfileID(), std::nullopt);
    EXPECT_EQ(bar->editor(), nullptr);
    // Removing the selected profile from its editor selects the global chip.
    ASSERT_EQ(store->selectedProfileID.value(), groupID);
    bar->openEditor(groupID);
    // Removing takes two clicks: this one asks, the next one confirms.
    QTest::mouseClick(bar->editor()->removeButton(), Qt::LeftButton);
    QTest::mouseClick(bar->editor()->confirmRemovalButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(bar->editedProfileID(), std::nullopt);
    EXPECT_EQ(bar->chips().size(), 2u);
    EXPECT_EQ(bar->chip(groupID), nullptr);
    EXPECT_TRUE(bar->chip(globalID)->state().isSelected);
}

TEST_F(ProfileBarTest, ANamedProfileTwiceGivesTwoEachOpeningItsEditor) {
    auto bar = makeBar();
    for (int round = 1; round <= 2; ++round) {
        QTest::mouseClick(bar->addButton(), Qt::LeftButton);
        ASSERT_NE(bar->newProfileChoices(), nullptr);
        QTest::mouseClick(bar->newProfileChoices()->namedRow(), Qt::LeftButton);
        EXPECT_EQ(bar->newProfileChoices(), nullptr);
        // The new profile is already selected, but opening its editor is still queued. In the
        // first round no editor is open, and in the second at most the previous profile's, so the
        // ids differ until settle().
        EXPECT_NE(bar->editedProfileID(), store->selectedProfileID.value())
            << "the editor opens once the new chip is there";
        settle();
        ASSERT_NE(bar->editor(), nullptr);
        EXPECT_EQ(bar->editedProfileID(), store->selectedProfileID.value());
        EXPECT_EQ(bar->editor()->profileID(), store->selectedProfileID.value());
        EXPECT_EQ(bar->editor()->nameField()->text(), "Novo perfil");
        // The bar starts with the global and the editor chip, so round one gives 3 chips and round
        // two gives 4.
        EXPECT_EQ(bar->chips().size(), 2u + round);
    }
    // The global profile is not in this list: the editor's comes first, and the two new ones are
    // at 1 and 2.
    const std::vector<Profile> profiles = configuration().appProfiles();
    EXPECT_EQ(profiles[1].customName, "Novo perfil");
    EXPECT_EQ(profiles[2].customName, "Novo perfil");
    EXPECT_NE(profiles[1].id, profiles[2].id);
}

TEST_F(ProfileBarTest, TheFrontAppRowReadsTheAppAtTheClickAndFollowsTheConfiguration) {
    auto bar = makeBar();
    QTest::mouseClick(bar->addButton(), Qt::LeftButton);
    // The popover stays open while the app in front and the profiles change below, and its row
    // must follow in place.
    NewProfilePopover* choices = bar->newProfileChoices();
    ASSERT_NE(choices, nullptr);
    EXPECT_FALSE(choices->frontmostRow()->isEnabled());
    EXPECT_EQ(choices->frontmostRow()->note(), std::nullopt);
    EXPECT_EQ(choices->frontmostRow()->toolTip(), "Nenhum app em primeiro plano.");
    EXPECT_TRUE(choices->namedRow()->isEnabled());
    EXPECT_TRUE(choices->presetRow()->isEnabled());
    // The editor's app has its profile; a group covering the browser disables the row too.
    store->frontmostApp.set(editorApp);
    EXPECT_FALSE(choices->frontmostRow()->isEnabled());
    EXPECT_EQ(choices->frontmostRow()->note(), "Já tem perfil");
    // The app in front is unchanged; losing the profile that covered it is what frees the row.
    store->profiles().removeProfile(editorID);
    EXPECT_TRUE(choices->frontmostRow()->isEnabled());
    EXPECT_EQ(choices->frontmostRow()->note(), "Editor");
    EXPECT_EQ(choices->frontmostRow()->accessibleName(), "Pelo app em primeiro plano, Editor");
    // The app in front changes before the click: the click takes the new one.
    store->frontmostApp.set(browserApp);
    QTest::mouseClick(choices->frontmostRow(), Qt::LeftButton);
    settle();
    EXPECT_EQ(bar->newProfileChoices(), nullptr);
    // Naming the optional string type picks the lookup by the app's bundle ID instead of the one
    // by profile id.
    const Profile* added = configuration().profile(std::optional<std::string>(browserApp.bundleID));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(store->selectedProfileID.value(), added->id);
    EXPECT_EQ(bar->editor(), nullptr) << "no editor opens for an app's profile";
}

// The "+" menu opened from the keyboard opens on its first row, so that Return takes it at once; the
// arrows walk the rows, skipping the one that cannot be used.
TEST_F(ProfileBarTest, TheArrowsWalkTheNewProfileMenuOpenedByTheKeyboard) {
    auto bar = makeBar();
    bar->activateWindow();
    // Keyboard focus exists only in an active window; without it focusWidget() would be null and
    // the key checks below would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(bar.get()));
    bar->addButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bar->addButton(), Qt::Key_Space);
    NewProfilePopover* choices = bar->newProfileChoices();
    ASSERT_NE(choices, nullptr);
    EXPECT_EQ(choices->window()->width(), NewProfilePopover::paddedWidth);
    // With no app in front the first row is disabled, which is why the focus is expected on the
    // named row.
    ASSERT_FALSE(choices->frontmostRow()->isEnabled());
    QWidget* popup = choices->window();
    // Sends the given key, Up as well as Down, to the focused widget if it is in the popup and
    // otherwise to the popup itself, then returns where the focus went.
    const auto down = [&](Qt::Key key) {
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at != nullptr && at->window() == popup ? at : popup, key);
        return QApplication::focusWidget();
    };
    EXPECT_EQ(QApplication::focusWidget(), choices->namedRow());
    EXPECT_EQ(down(Qt::Key_Down), choices->presetRow());
    EXPECT_EQ(down(Qt::Key_Up), choices->namedRow());
}

TEST_F(ProfileBarTest, ThePresetsButtonAndRowLeaveADetailPageForTheGallery) {
    auto bar = makeBar();
    // An entry is selected first, so that the button has a detail page to leave; it must change
    // the area and clear the entry as well.
    store->presets().setSelectedEntryID("factory.sample");
    QTest::mouseClick(bar->presetsButton(), Qt::LeftButton);
    EXPECT_EQ(store->mainArea.value(), MainArea::presets);
    EXPECT_EQ(store->presets().selectedEntryID(), std::nullopt);

    // Puts both values back, or the checks on the menu's row would pass on what the button had
    // already done.
    store->mainArea.set(MainArea::keyboard);
    store->presets().setSelectedEntryID("factory.sample");
    QTest::mouseClick(bar->addButton(), Qt::LeftButton);
    QTest::mouseClick(bar->newProfileChoices()->presetRow(), Qt::LeftButton);
    EXPECT_EQ(store->mainArea.value(), MainArea::presets);
    EXPECT_EQ(store->presets().selectedEntryID(), std::nullopt);
    EXPECT_EQ(bar->newProfileChoices(), nullptr);
}

TEST_F(ProfileBarTest, OnlyTheStripScrollsAndOpeningAnEditorBringsItsChipIntoView) {
    Uuid last;
    for (int index = 0; index < 12; ++index) {
        // After the loop `last` is the twelfth new profile, the one farthest along the strip.
        last = store->profiles().addNamedProfile("Um perfil de nome bem comprido " + std::to_string(index));
    }
    // An app in front makes the indicator visible, so it competes with the strip for the narrowed
    // width.
    store->frontmostApp.set(browserApp);
    auto bar = makeBar();
    bar->resize(700, 48);
    // Lets the layout take in the new size before the scroll range is read.
    QApplication::processEvents();
    QScrollBar* scroll = bar->strip()->horizontalScrollBar();
    // A range above zero means the chips overflow; the scroll bar itself stays hidden even so.
    EXPECT_GT(scroll->maximum(), 0);
    EXPECT_FALSE(bar->strip()->horizontalScrollBar()->isVisible());
    // The indicator keeps its whole width beside the strip.
    EXPECT_EQ(bar->indicator()->width(), bar->indicator()->sizeHint().width());
    EXPECT_TRUE(bar->presetsButton()->isVisible());
    // Back to the start, where the last chip is out of view, so openEditor() has to scroll.
    scroll->setValue(0);
    bar->openEditor(last);
    ProfileChip* chip = bar->chip(last);
    // Measured in the viewport's coordinates: a negative x is cut off on the left, and x plus the
    // width beyond the viewport's is cut off on the right. A chip 200 wide at x 450 needs a
    // viewport of at least 650.
    const QPoint inStrip = chip->mapTo(bar->strip()->viewport(), QPoint(0, 0));
    EXPECT_GE(inStrip.x(), 0);
    EXPECT_LE(inStrip.x() + chip->width(), bar->strip()->viewport()->width());
}

} // namespace
} // namespace kestrune
