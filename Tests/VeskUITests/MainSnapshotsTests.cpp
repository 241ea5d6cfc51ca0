/*
 * Checks the sample screens that the snapshot tool draws: their names, order and sizes, the state
 * each one holds, and that they render. Most tests take a list of screens, have the fixture build
 * one by name, and then read its store, model or widgets instead of its pixels. The later tests
 * pass screens to a SnapshotRenderer and compare images. The fixture's context, main loop and
 * theme are shared by the screens built within a test, so a test that looks at the theme resets it
 * first.
 */
#include "GoldenImages.hpp"
#include "SnapshotTestContext.hpp"
#include "VeskRules/Catalog/CommandRegistry.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Floating/Views/ConfirmationSheet.hpp"
#include "VeskUI/Keyboard/Views/ActionPicker.hpp"
#include "VeskUI/Profiles/Views/ProfileEditor.hpp"
#include "VeskUI/Snapshots/ActionPickerSnapshots.hpp"
#include "VeskUI/Snapshots/KnobPickerSnapshots.hpp"
#include "VeskUI/Snapshots/MainSnapshots.hpp"
#include "VeskUI/Snapshots/ProfileSnapshots.hpp"
#include "VeskUI/Snapshots/SecondaryFixtures.hpp"
#include "VeskUI/Snapshots/SnapshotCatalog.hpp"
#include "VeskUI/Snapshots/SnapshotLook.hpp"
#include "VeskUI/Snapshots/SnapshotTool.hpp"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace kestrune {
namespace {

using testing::matchesGolden;
using testing::screenCalled;
using testing::screenNames;

// Adds nothing to the base fixture, which supplies the helpers that build a screen by name, but
// gives these tests a suite name of their own.
class MainSnapshotsTest : public testing::SnapshotScreensTest {};

TEST_F(MainSnapshotsTest, TheMainWindowScreensStandInTheirOrderAtTheirSizes) {
    const std::vector<SnapshotScreen> screens = MainSnapshots::screens();
    // The order is compared as well as the names, so a new screen must be put in this list at its
    // place in the catalogue. The count below changes with it, and so do the positions checked in
    // the catalogue test.
    const std::vector<std::string> expected{
        // The window.
        "main-global", "main-key-app", "main-key-builtin", "main-key-unassigned", "main-knob-modes",
        "main-knob-press", "main-profile-app", "main-profile-app-override", "main-profile-app-inherited",
        "main-origem-sobrescrita", "main-origem-app", "main-profile-app-knob", "main-paused",
        "main-missing-permission", "main-missing-permissions", "main-disconnected", "main-failure",
        "main-failure-lasting", "main-broken-action", "main-minimum-size", "main-area-settings",
        "main-area-settings-minimum-size", "main-area-settings-config-problem", "main-onboarding",
        "main-app-picker", "main-profile-editor", "main-profile-editor-remove", "main-key-navigation",
        "main-key-shortcut", "main-key-run-shortcut", "main-key-folder", "main-key-website", "main-key-text",
        "main-key-hold-guide", "main-key-hold-knob", "main-key-dictate-hold", "main-key-dictate-toggle",
        "main-knob-press-dictate", "main-knob-press-hold", "main-knob-original",
        // Named profiles.
        "main-profile-named", "main-profile-named-key", "main-profile-pinned", "main-profile-pinned-selected",
        "main-profile-logos", "main-new-profile-menu", "main-profile-editor-named",
        "main-profile-editor-named-empty",
        // Battery.
        "main-battery-ok", "main-battery-low", "main-battery-charging", "main-battery-stale",
        "main-battery-minimum-size",
        // Configuration problems.
        "main-config-problem-newer-copy", "main-config-problem-newer-no-copy",
        "main-config-problem-unreadable", "main-config-problem-minimum-size",
        "main-config-problem-onboarding", "main-config-problem-confirm"};
    EXPECT_EQ(screenNames(screens), expected);
    // The catalogue test relies on this number too: the action picker's first screen stands at
    // index 59, right after these.
    ASSERT_EQ(screens.size(), 59u);

    // Sheets, menus and panels drawn outside a full window have sizes of their own. A screen
    // missing from this map is taken for a window and gets one of the two window sizes below.
    const std::map<std::string_view, QSize> notWindows{
        {"main-app-picker", QSize(300, 380)},
        {"main-profile-editor", QSize(352, 430)},
        {"main-profile-editor-remove", QSize(352, 430)},
        {"main-new-profile-menu", QSize(470, 214)},
        {"main-profile-editor-named", QSize(352, 560)},
        {"main-profile-editor-named-empty", QSize(352, 560)},
        {"main-config-problem-confirm", QSize(1120, 110)},
    };
    // The map is asked first, then the name's ending, then the usual window size applies.
    // "main-area-settings-config-problem" has to be named because it uses the small size without
    // carrying the ending.
    for (const SnapshotScreen& screen : screens) {
        if (const auto other = notWindows.find(screen.name); other != notWindows.end()) {
            EXPECT_EQ(screen.size, other->second) << screen.name;
        } else if (screen.name.ends_with("-minimum-size") ||
                   screen.name == "main-area-settings-config-problem") {
            EXPECT_EQ(screen.size, QSize(1040, 700)) << screen.name;
        } else {
            EXPECT_EQ(screen.size, QSize(1120, 860)) << screen.name;
        }
    }
}

TEST_F(MainSnapshotsTest, TheKnobAndActionScreensStandInTheirOrderAtTheirSizes) {
    const std::vector<SnapshotScreen> knob = KnobPickerSnapshots::screens();
    EXPECT_EQ(screenNames(knob), (std::vector<std::string>{
                                     "knob-picker-all", "knob-picker-search-text", "knob-picker-search-app",
                                     "knob-picker-search-english", "knob-picker-search-none",
                                     "knob-picker-fixed", "knob-picker-in-use", "knob-modes-tab-style",
                                     "knob-modes-text-unit", "knob-modes-long-list"}));
    // The seven "knob-picker" screens come first at the picker's size, and the three "knob-modes"
    // screens after them are full windows. Moving a screen across that border changes the size
    // expected of it.
    for (std::size_t index = 0; index < knob.size(); ++index) {
        EXPECT_EQ(knob[index].size, index < 7 ? QSize(360, 480) : QSize(1120, 860)) << knob[index].name;
    }

    const std::vector<SnapshotScreen> actions = ActionPickerSnapshots::screens();
    EXPECT_EQ(
        screenNames(actions),
        (std::vector<std::string>{"actions-window-group", "actions-window-expanded", "actions-system-group",
                                  "actions-system-expanded", "actions-search-window", "actions-search-tela",
                                  "actions-search-english", "actions-search-none", "actions-recents",
                                  "actions-confirmation-trash", "actions-confirmation-sleep",
                                  "actions-confirmation-open-file", "actions-main-window-throw"}));
    for (std::size_t index = 0; index < actions.size(); ++index) {
        // Indexes 0 to 8 are the picker itself, 9 and 10 the trash and sleep sheets, 11 the taller
        // sheet for opening a file, and 12 a whole main window.
        const QSize size = index < 9    ? QSize(1000, 330)
                           : index < 11 ? QSize(420, 230)
                           : index < 12 ? QSize(420, 260)
                                        : QSize(1120, 860);
        EXPECT_EQ(actions[index].size, size) << actions[index].name;
    }
}

TEST_F(MainSnapshotsTest, TheCatalogueStartsWithTheMainWindowThenTheActionPickerThenTheHeader) {
    const std::vector<SnapshotScreen> all = SnapshotCatalog::screens();
    std::set<std::string> names;
    for (const SnapshotScreen& screen : all) {
        // The insertion reports false for a name already in the set. Names have to be unique
        // because screens are looked up by name, and a second one with the same name would stay
        // out of reach.
        EXPECT_TRUE(names.insert(screen.name).second) << screen.name << " stands twice";
    }
    // Gives the position of the first screen with that name. A name that is not found gives the
    // catalogue's size instead of an error.
    const auto at = [&all](std::string_view name) {
        return std::ranges::find(all, name, &SnapshotScreen::name) - all.begin();
    };
    EXPECT_EQ(at("main-global"), 0);
    EXPECT_EQ(at("main-profile-named"), 40);
    EXPECT_EQ(at("actions-window-group"), 59);
    // After the 59 main window screens come the 13 of the action picker, so the header's first
    // screen stands at index 72.
    EXPECT_EQ(at("header-pause-states"), 59 + 13);
    EXPECT_LT(at("dictation-hud-listening"), at("knob-picker-all"));
}

TEST_F(MainSnapshotsTest, TheDesignAppScreensSelectItsProfileOrLeaveTheAllAppsProfileSelected) {
    const std::vector<SnapshotScreen> screens = MainSnapshots::screens();
    // Inkscape is in front here, yet the profile for all apps stays selected. The two screens in
    // the loop below have the same app in front and the same key selected, but select the app's
    // own profile.
    const AppStore& overridden = builtStore(screens, "main-origem-sobrescrita");
    const Configuration& sample = overridden.configuration.value();
    EXPECT_EQ(overridden.selectedProfileID.value(), sample.globalProfile().id);
    EXPECT_EQ(overridden.frontmostApp.value(), SampleApps::inkscape());
    EXPECT_EQ(overridden.selectedControl.value(), ControlID::key(KeyControl::f5));

    for (std::string_view name : {"main-profile-app-override", "main-origem-app"}) {
        const AppStore& store = builtStore(screens, name);
        const Profile* figma = store.configuration.value().profile(SampleApps::inkscape().bundleID);
        ASSERT_NE(figma, nullptr);
        EXPECT_EQ(store.selectedProfileID.value(), figma->id) << name;
        EXPECT_EQ(store.frontmostApp.value(), SampleApps::inkscape()) << name;
        EXPECT_EQ(store.selectedControl.value(), ControlID::key(KeyControl::f5)) << name;
        EXPECT_EQ(store.mainArea.value(), MainArea::keyboard) << name;
        EXPECT_EQ(store.keyboardView.value(), KeyboardView::functions) << name;
    }

    // Without a profile for Inkscape nothing changes.
    PreviewAppStore bare = PreviewAppStore::make(Configuration::factory(context.ids), mainLoop, context.ids);
    const Uuid global = bare.store->selectedProfileID.value();
    MainSnapshots::selectInkscape(*bare.store);
    EXPECT_EQ(bare.store->selectedProfileID.value(), global);
    EXPECT_EQ(bare.store->frontmostApp.value(), SampleApps::dolphin());
}

TEST_F(MainSnapshotsTest, TheEditedWindowsHoldTheirKeysAndStates) {
    const std::vector<SnapshotScreen> screens = MainSnapshots::screens();
    // Looks up a key in the profile for all apps and returns a copy of its action. The knob's
    // press is a KeyControl as well, so it is found in the same map as the function keys.
    const auto globalAction = [&](std::string_view name, KeyControl control) {
        const Configuration& configuration = builtStore(screens, name).configuration.value();
        return configuration.globalProfile().keys.at(control);
    };
    EXPECT_EQ(globalAction("main-key-text", KeyControl::f4), Action::typeText("Obrigado pelo retorno!"));
    EXPECT_EQ(globalAction("main-knob-press-dictate", KeyControl::knobPress),
              Action::dictate(DictationMode::toggle));
    EXPECT_EQ(globalAction("main-key-website", KeyControl::f4).kind(), ActionKind::openURL);
    const Action broken = globalAction("main-broken-action", KeyControl::f2);
    ASSERT_EQ(broken.kind(), ActionKind::openApp);
    // What makes the action broken is that its app is not among the installed ones, so its bundle
    // ID is held against each of them.
    for (const AppReference& installed : PreviewServices(mainLoop).installedApps()) {
        EXPECT_NE(broken.as<Action::OpenApp>()->app.bundleID, installed.bundleID);
    }
    // An empty rotation is what sets this screen apart: the profile stores no knob function at
    // all.
    EXPECT_EQ(builtStore(screens, "main-knob-original").configuration.value().globalProfile().knobRotation,
              std::nullopt);

    const AppStore& problem = builtStore(screens, "main-area-settings-config-problem");
    EXPECT_EQ(problem.mainArea.value(), MainArea::settings);
    EXPECT_EQ(problem.configurationProblem.value(),
              std::optional<ConfigurationLoadProblem>(ConfigurationLoadProblem::NewerVersion{9}));
    EXPECT_EQ(builtStore(screens, "main-area-settings-minimum-size").settingsPage.value(),
              SettingsPage::appearance);
    // Two states meet here: onboarding is not finished and the configuration could not be read.
    // The problem is asserted before it is dereferenced, and a backup to restore must be on offer.
    const AppStore& onboarding = builtStore(screens, "main-config-problem-onboarding");
    EXPECT_FALSE(onboarding.configuration.value().hasCompletedOnboarding);
    ASSERT_TRUE(onboarding.configurationProblem.value().has_value());
    EXPECT_NE(onboarding.configurationProblem.value()->as<ConfigurationLoadProblem::Unreadable>(), nullptr);
    EXPECT_EQ(onboarding.restorableBackup.value(), SecondaryFixtures::sampleBackup());
    EXPECT_EQ(builtStore(screens, "main-config-problem-newer-no-copy").restorableBackup.value(),
              std::nullopt);

    using namespace std::chrono_literals;
    // The readings carry times taken from the context's clock, so the expected ones must come from
    // the same clock to be equal. The stale reading lies 2400 s back, which is 40 minutes.
    const auto now = context.clock.wallNow();
    EXPECT_EQ(builtStore(screens, "main-battery-stale").battery.value().reading(),
              (BatteryReading{60, false, now - 2400s}));
    // Puts a low battery and a missing accessibility permission together in the smallest window.
    const AppStore& small = builtStore(screens, "main-battery-minimum-size");
    EXPECT_EQ(small.battery.value().reading(), (BatteryReading{15, false, now}));
    EXPECT_EQ(small.status.value(), SecondaryFixtures::accessibilityMissing);
}

TEST_F(MainSnapshotsTest, TheProfileEditorFallsBackToTheAllAppsProfileAndThePickerNotesFollowTheProfiles) {
    const std::vector<SnapshotScreen> screens = MainSnapshots::screens();
    const SnapshotView& sample = built(screens, "main-profile-editor-remove");
    const auto* figmaEditor = testing::inside<ProfileEditor>(*sample.widget);
    ASSERT_NE(figmaEditor, nullptr);
    EXPECT_TRUE(figmaEditor->liveProfile().applies(SampleApps::inkscape().bundleID));
    EXPECT_TRUE(figmaEditor->isConfirmingRemoval());

    const Configuration factory = Configuration::factory(context.ids);
    const Uuid global = factory.globalProfile().id;
    // The factory configuration has no profile for the sample app, so the editor falls back to the
    // one for all apps. With false as the last argument it does not ask about removal. The view is
    // kept in the fixture's list because its widget is still read below.
    views.push_back(MainSnapshots::profileEditor(context, factory, false));
    const auto* fallback = testing::inside<ProfileEditor>(*views.back().widget);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->profileID(), global);
    EXPECT_FALSE(fallback->isConfirmingRemoval());

    // Inkscape and Firefox have profiles in the sample.
    const L10n::LanguageScope english{AppLanguage::english, {}};
    auto& picker = shown<QWidget>(screens, "main-app-picker");
    std::map<std::string, bool> noted;
    // This walks through all descendants, not just the rows. Widgets without an accessible name,
    // or without a label inside them, are passed over. What remains is noted by app name, and
    // since the map sorts its keys the order of the rows is not checked.
    for (const QWidget* row : picker.findChildren<QWidget*>()) {
        const QString app = row->accessibleName();
        if (app.isEmpty() || row->findChildren<QLabel*>().isEmpty()) {
            continue;
        }
        noted[app.toStdString()] = std::ranges::any_of(row->findChildren<QLabel*>(), [](const QLabel* label) {
            return label->text() == QStringLiteral("Already has a profile");
        });
    }
    EXPECT_EQ(
        noted,
        (std::map<std::string, bool>{
            {"Dolphin", false}, {"Firefox", true}, {"Inkscape", true}, {"Notas", false}, {"Slack", false}}));
}

TEST_F(MainSnapshotsTest, TheNamedProfileScreensSelectTheirProfilesAndOnlyTheFilledInEditorSetsTheAccent) {
    const std::vector<SnapshotScreen> screens = MainSnapshots::screens();
    const AppStore& logos = builtStore(screens, "main-profile-logos");
    EXPECT_EQ(logos.selectedProfile().customName, std::optional<std::string>("Google Meet"));
    EXPECT_TRUE(logos.selectedProfile().isCustom());

    // Pinning and selecting are separate: on this screen a profile is pinned while the one for all
    // apps stays selected. On "main-profile-pinned-selected" both point to the same profile.
    const AppStore& pinned = builtStore(screens, "main-profile-pinned");
    const Configuration& configuration = pinned.configuration.value();
    EXPECT_EQ(pinned.selectedProfileID.value(), configuration.globalProfile().id);
    ASSERT_TRUE(configuration.pinnedProfileID.has_value());
    const Profile* photos = configuration.profile(*configuration.pinnedProfileID);
    ASSERT_NE(photos, nullptr);
    EXPECT_EQ(photos->customName, std::optional<std::string>("Edição de fotos"));
    EXPECT_EQ(photos->apps().size(), 2u);
    EXPECT_EQ(photos->keys.size(), 3u);
    EXPECT_EQ(photos->style, (ProfileStyle{RGBColor(0xEF4F6B), ProfileTypeDesign::rounded}));
    const AppStore& selected = builtStore(screens, "main-profile-pinned-selected");
    EXPECT_EQ(selected.selectedProfileID.value(), selected.configuration.value().pinnedProfileID);

    // The accent is cleared before each editor is shown, so the value read afterwards can be put
    // down to that editor. The filled-in one sets the accent of its profile's style, and the empty
    // one must leave it unset.
    building.theme.setProfileAccent(std::nullopt);
    const auto& filled = shown<ProfileEditor>(screens, "main-profile-editor-named");
    EXPECT_EQ(filled.nameField()->text(), QStringLiteral("Edição de fotos"));
    EXPECT_EQ(filled.emojiField()->text(), QStringLiteral("📸"));
    EXPECT_EQ(building.theme.profileAccent(), std::optional(RGBColor(0xEF4F6B)));

    building.theme.setProfileAccent(std::nullopt);
    // The name expected of the empty editor is a translated default, so the language is set before
    // the editor is built.
    const L10n::LanguageScope spanish{AppLanguage::spanish, {}};
    const auto& empty = shown<ProfileEditor>(screens, "main-profile-editor-named-empty");
    EXPECT_EQ(empty.nameField()->text(), QStringLiteral("Nuevo perfil"));
    EXPECT_TRUE(empty.emojiField()->text().isEmpty());
    EXPECT_EQ(building.theme.profileAccent(), std::nullopt);
}

TEST_F(MainSnapshotsTest, TheLongKnobCycleHoldsTwelveModesInOrderWithTheirOwnIdentifiers) {
    const AppStore& store = builtStore(KnobPickerSnapshots::screens(), "knob-modes-long-list");
    EXPECT_EQ(store.selectedProfileID.value(), store.configuration.value().globalProfile().id);
    EXPECT_EQ(store.selectedControl.value(), ControlID::knobRotation());
    const auto& rotation = store.configuration.value().globalProfile().knobRotation;
    ASSERT_TRUE(rotation.has_value());
    const auto modes = rotation->modes();
    ASSERT_EQ(modes.size(), 12u);
    using enum KnobFunctionKind;
    // Listed in the order the modes take in the cycle, so the index of a kind here is the index of
    // its mode.
    const KnobFunctionKind kinds[] = {volume,     scrollVertical, scrollHorizontal, zoom,
                                      switchTabs, history,        listItems,        page,
                                      spaces,     appWindows,     mediaTrack,       frameStep};
    std::set<Uuid> ids;
    // The set drops repeated identifiers, so a size of 12 afterwards proves that the twelve modes
    // all have different ones.
    for (std::size_t index = 0; index < modes.size(); ++index) {
        EXPECT_EQ(modes[index].function.kind(), kinds[index]) << index;
        ids.insert(modes[index].id);
    }
    EXPECT_EQ(ids.size(), 12u);
    // Spot checks on settings that differ between modes: history at index 5 does not accelerate,
    // listItems at 6 does, and frameStep at 11 runs at half sensitivity.
    EXPECT_FALSE(modes[5].accelerates);
    EXPECT_TRUE(modes[6].accelerates);
    EXPECT_EQ(modes[11].sensitivity, 0.5);
}

TEST_F(MainSnapshotsTest, ThePickerOpensLongCategoriesAsTheirActionNeedsAndListsTheRecentsInOrder) {
    const std::vector<SnapshotScreen> screens = ActionPickerSnapshots::screens();
    // Each category is shown twice, once folded and once expanded, and the picker's own state must
    // agree with the screen's name.
    for (const auto& [name, expanded] :
         std::vector<std::pair<std::string_view, bool>>{{"actions-window-group", false},
                                                        {"actions-window-expanded", true},
                                                        {"actions-system-group", false},
                                                        {"actions-system-expanded", true}}) {
        EXPECT_EQ(shown<ActionPicker>(screens, name).state().isExpanded, expanded) << name;
    }

    // The view holds its model without the concrete type, and this cast does not check it at run
    // time. It is valid as long as "actions-recents" is built with a PickerModel, so a change
    // there must be followed here.
    const auto recents =
        std::static_pointer_cast<ActionPickerSnapshots::PickerModel>(built(screens, "actions-recents").model);
    // Compared as a sequence, so a recents list with the right actions in another order fails.
    EXPECT_EQ(recents->model->recentActions.value().actions,
              (std::vector<Action>{
                  Action::window(WindowCommand::rightHalf), Action::builtin(BuiltinAction::spotlight),
                  Action::system(SystemCommand::sleepMac), Action::window(WindowCommand::maximize),
                  Action::builtin(BuiltinAction::playPause), Action::system(SystemCommand::launchpad)}));
    const Configuration& configuration = recents->preview.store->configuration.value();
    EXPECT_EQ(configuration.globalProfile().keys.at(KeyControl::f5),
              Action::builtin(BuiltinAction::missionControl));
    EXPECT_EQ(configuration.globalProfile().keys.at(KeyControl::f1), Action::openApp(SampleApps::slack()));

    const AppStore& window = builtStore(screens, "actions-main-window-throw");
    EXPECT_EQ(window.configuration.value().globalProfile().keys.at(KeyControl::f5),
              Action::window(WindowCommand::throwLeft));
    EXPECT_EQ(window.selectedControl.value(), ControlID::key(KeyControl::f5));
}

// A question that wraps shows every one of its lines, in each language: "This file may run a
// program. Open it?" lost its last line.
TEST_F(MainSnapshotsTest, AWrappedQuestionOfAConfirmationSheetShowsAllOfItsLines) {
    const std::vector<SnapshotScreen> screens = ActionPickerSnapshots::screens();
    for (const AppLanguage language : {AppLanguage::portuguese, AppLanguage::english, AppLanguage::spanish}) {
        const L10n::LanguageScope scope{language, {}};
        // The sheet is requested again inside each language scope, so its text is laid out in that
        // language. The length of the question, and with it the number of lines, changes from one
        // language to the next.
        auto& sheet = shown<ConfirmationSheet>(screens, "actions-confirmation-open-file");
        const QString question = sheet.accessibleName();
        const auto labels = sheet.findChildren<QLabel*>();
        // The question is also the sheet's accessible name, which makes it possible to find its
        // label by text in any of the languages.
        const auto label = std::ranges::find(labels, question, &QLabel::text);
        ASSERT_NE(label, labels.end()) << question.toStdString();
        // heightForWidth tells how much height the text needs once wrapped at the label's real
        // width. A label lower than that cuts off its last line.
        EXPECT_GE((*label)->height(), (*label)->heightForWidth((*label)->width())) << question.toStdString();
    }
}

TEST_F(MainSnapshotsTest, TheConfirmationSheetsAskTheCommandsQuestionAndTheirButtonsDoNothing) {
    const std::vector<SnapshotScreen> screens = ActionPickerSnapshots::screens();
    const L10n::LanguageScope english{AppLanguage::english, {}};
    for (std::string_view name : {"actions-confirmation-trash", "actions-confirmation-sleep"}) {
        auto& sheet = shown<ConfirmationSheet>(screens, name);
        EXPECT_FALSE(sheet.accessibleName().isEmpty()) << name;
        EXPECT_EQ(sheet.width(), ConfirmationSheet::cardWidth);
        // Both buttons and both keys are tried on the same sheet. Running the loop until it is
        // idle lets queued work finish, so a sheet that closes a moment later would be caught as
        // well.
        sheet.cancelButton()->click();
        sheet.confirmButton()->click();
        QTest::keyClick(&sheet, Qt::Key_Return);
        QTest::keyClick(&sheet, Qt::Key_Escape);
        mainLoop.runUntilIdle();
        EXPECT_TRUE(sheet.isVisible()) << name;
    }
    // The expected question comes from the command registry, so rewording it there needs no change
    // here. emptyTrash must keep a confirmation, since it is dereferenced without a check.
    EXPECT_EQ(
        shown<ConfirmationSheet>(screens, "actions-confirmation-trash").accessibleName(),
        QString::fromStdString(CommandRegistry::info(SystemCommand::emptyTrash).confirmation->question.en));
}

// Read from the catalogue as the tool reads it.
SnapshotScreen catalogueScreen(std::string_view name) {
    return screenCalled(SnapshotCatalog::screens(), name);
}

TEST_F(MainSnapshotsTest, TheNamedEditorsAccentDoesNotColourTheNextScreen) {
    // One renderer draws all three screens on purpose, as an accent left behind by the editor
    // could only show in a later render by the same renderer. The first image, taken before the
    // editor is drawn, is the reference.
    SnapshotRenderer renderer;
    const SnapshotLook& look = SnapshotLook::all()[1];
    const QImage alone = renderer.render(catalogueScreen("main-global"), look);
    renderer.render(catalogueScreen("main-profile-editor-named"), look);
    EXPECT_TRUE(renderer.render(catalogueScreen("main-global"), look) == alone);
}

// Joins the 59 main window screens, the 13 of the action picker and the 10 of the knob picker into
// one list of 82. Other groups of the catalogue, such as the header's screens, are not in it.
std::vector<SnapshotScreen> secondCatalogue() {
    std::vector<SnapshotScreen> screens = MainSnapshots::screens();
    std::ranges::move(ActionPickerSnapshots::screens(), std::back_inserter(screens));
    std::ranges::move(KnobPickerSnapshots::screens(), std::back_inserter(screens));
    return screens;
}

// A single look keeps the regular run short; the disabled test below goes through four, which
// makes 328 renders.
TEST_F(MainSnapshotsTest, EveryScreenRendersInOneLook) {
    testing::expectEveryScreenRenders(secondCatalogue(), "dark");
}

// The long run: --gtest_also_run_disabled_tests.
TEST_F(MainSnapshotsTest, DISABLED_EveryScreenRendersInEveryLook) {
    testing::expectEveryScreenRenders(secondCatalogue(), "system-light,light,dark,neon");
}

TEST_F(MainSnapshotsTest, AFewScreensMatchTheirGoldenRenders) {
    SnapshotRenderer renderer;
    // Index 1 must stay the light look, because the golden images are found by the prefix "light-"
    // followed by the screen's name, as in "light-main-global".
    const SnapshotLook& light = SnapshotLook::all()[1];
    for (std::string_view name : {"main-global", "main-minimum-size", "actions-confirmation-trash"}) {
        EXPECT_TRUE(
            matchesGolden(renderer.render(catalogueScreen(name), light), "light-" + std::string(name)));
    }
}

} // namespace
} // namespace kestrune
