/*
 * Builds the list of named design screens for the main window, each with a name, a size and a
 * builder that makes the widget only when it is run. Small helpers describe a screen as two
 * changes: an edit that returns a new configuration, and a setting that alters the store. The
 * window builder applies them in a fixed order: sample configuration, edit, preview store,
 * setting, then the view over that store. The app picker and the start-over banner skip the window
 * and lay their own widget on a backdrop, still over a preview store. The public list joins the
 * groups built here with the named-profile screens.
 */
#include "VeskUI/Snapshots/MainSnapshots.hpp"

#include "VeskRules/Configuration/ConfigurationFileProblem.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/Views/AppPickerView.hpp"
#include "VeskUI/Design/Views/Hairline.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/PickerPopoverContent.hpp"
#include "VeskUI/Design/Views/PopoverCard.hpp"
#include "VeskUI/Design/Views/WindowBackdrop.hpp"
#include "VeskUI/Settings/Views/ConfigurationProblemNotice.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"
#include "VeskUI/Snapshots/PreviewServices.hpp"
#include "VeskUI/Snapshots/ProfileSnapshots.hpp"
#include "VeskUI/Snapshots/SecondaryFixtures.hpp"
#include "VeskUI/Window/MainWindowAreas.hpp"
#include "VeskUI/Window/MainWindowView.hpp"

#include <QVBoxLayout>
#include <functional>

namespace kestrune {

namespace {

using StoreSetting = MainSnapshots::StoreSetting;
using ConfigurationEdit = MainSnapshots::ConfigurationEdit;

// Short names for the two window sizes, 1120 by 860 and 1040 by 700; screens that show a single
// popover or banner give their own size instead.
constexpr QSize mainWindowSize = MainSnapshots::windowSize;
constexpr QSize mainMinimumSize = MainSnapshots::minimumWindowSize;

// The store's settings, one after the other.
StoreSetting oneAfterAnother(StoreSetting first, StoreSetting second) {
    // Both settings run on the same store, so where they touch the same value the second one wins.
    // Neither may be empty: calling an empty std::function throws, and unlike the window builder
    // this closure does not check. Nest calls to chain more than two.
    return [first = std::move(first), second = std::move(second)](AppStore& store) {
        first(store);
        second(store);
    };
}

StoreSetting selectingControl(ControlID control) {
    return [control](AppStore& store) { store.selectedControl.set(control); };
}

// Lets a plain key such as f5 be passed directly; the knob's rotation is not a key and has to come
// through the ControlID overload.
StoreSetting selectingControl(KeyControl key) {
    return selectingControl(ControlID::key(key));
}

// Wraps the public function as a StoreSetting so that it can be copied into several screens'
// chains.
const StoreSetting selectingInkscape = MainSnapshots::selectInkscape;

// The action of a key of the all-apps profile.
ConfigurationEdit settingOnAllApps(Action action, KeyControl control) {
    // The action is kept in the closure and handed over as a copy on each run, so the same edit
    // can serve repeated renders. The sample itself is left untouched; the edit returns the
    // changed configuration. The profile id is read from the sample passed in at that moment,
    // since it is not known while the list is being built.
    return [action = std::move(action), control](const Configuration& sample, UuidGenerator&) {
        return settingAction(sample, action, control, sample.globalProfile().id);
    };
}

// F2 opens an app no longer offered, which no installed app answers to.
Configuration brokenConfiguration(const Configuration& sample, UuidGenerator&) {
    // The key changed here has to stay the one the broken-action screen selects, F2, or the window
    // would open on a different key's action.
    return settingAction(sample, Action::openApp({"com.example.SketchPadClassic", "SketchPad Classic"}),
                         KeyControl::f2, sample.globalProfile().id);
}

// An empty edit leaves the sample configuration as it is, and the default empty setting leaves the
// store as the preview made it; the window builder skips both.
SnapshotScreen::Builder sampleWindow(AppStatus status, StoreSetting setting = {}) {
    return MainSnapshots::window(status, {}, std::move(setting));
}

// The window over the sample configuration as the edit changes it, with the key selected.
SnapshotScreen::Builder editedWindow(ConfigurationEdit edit, ControlID selected) {
    // The edit and the selection are separate, so the caller must name the same control in both
    // for the window to show the edited one. For a press of the knob, the edit takes the key
    // knobPress while the selection takes the ControlID made from it.
    return MainSnapshots::window(allGoodAppStatus(), std::move(edit), selectingControl(selected));
}

SnapshotScreen::Builder editedWindow(ConfigurationEdit edit, KeyControl selected) {
    return editedWindow(std::move(edit), ControlID::key(selected));
}

// Discards the sample and returns the factory configuration. The ids come from the render's own
// generator, which the sample has already been built with by the time this runs.
Configuration factoryInstead(const Configuration&, UuidGenerator& ids) {
    return Configuration::factory(ids);
}

StoreSetting showingConfigurationProblem(ConfigurationLoadProblem problem,
                                         std::optional<RestorableBackup> backup) {
    // Both values are set together, so a screen without a copy to restore passes std::nullopt and
    // clears any backup the store held. The closure owns its copies and can run again for another
    // render.
    return [problem = std::move(problem), backup](AppStore& store) {
        store.configurationProblem.set(problem);
        store.restorableBackup.set(backup);
    };
}

// A link put in the configuration's place that leads to a shell's start-up file, worded in the
// language of the render.
StoreSetting showingUnkeepableConfiguration(std::optional<RestorableBackup> backup) {
    return [backup](AppStore& store) {
        const ConfigurationFileProblem link{ConfigurationFileProblem::Kind::notAConfiguration,
                                            "/home/ana/.config/Kestrune/config.json", "/home/ana/.bashrc"};
        // Makes the setting and runs it at once on this store. Calling sentence() inside the
        // closure is what ties the wording to the render; building the problem outside would fix
        // the text when the list is made.
        showingConfigurationProblem(ConfigurationLoadProblem::Unreadable{link.sentence()}, backup)(store);
    };
}

StoreSetting showingArea(MainArea area) {
    return [area](AppStore& store) { store.mainArea.set(area); };
}

// The list a new profile's app is picked from, noting the apps that have a profile already.
SnapshotView appPicker(SnapshotContext& context) {
    // The store is held through a shared pointer because the picker's callback keeps a reference
    // to it. Moving the pointer into the result later does not move the store, so that reference
    // stays good for as long as the returned preview is kept.
    auto preview = std::make_shared<PreviewAppStore>(SecondaryFixtures::sample(context));
    AppStore& store = *preview->store;
    auto picker = std::make_unique<AppPickerView>(
        qTranslated("Novo perfil"), store.services().installedApps(), store.services(),
        [&store](const AppReference& app) -> std::optional<std::string> {
            // Looks the app up in the store's configuration each time the picker asks, by bundle
            // id; returning no value means the app gets no note.
            if (store.configuration.value().profile(app.bundleID) != nullptr) {
                return L10n::tr("Já tem perfil");
            }
            return std::nullopt;
        },
        std::nullopt, [](const AppReference&) {});
    // The popover's surface all over the screen, the backdrop only at its corners.
    auto screen = std::make_unique<WindowBackdrop>();
    auto* layout = new QVBoxLayout(screen.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // Gives up the unique pointer and hands the raw picker to the card, which is itself created
    // with the backdrop as parent, so Qt deletes the card along with the backdrop.
    layout->addWidget(new PopoverCard(picker.release(), screen.get()));
    return {std::move(preview), std::move(screen)};
}

// The sample is built inside the closure, from the ids of the render that runs it, so the two
// editor screens share no configuration.
SnapshotScreen::Builder sampleProfileEditor(bool isConfirmingRemoval) {
    return [isConfirmingRemoval](SnapshotContext& context) {
        return MainSnapshots::profileEditor(context, sampleConfiguration(context.ids), isConfirmingRemoval);
    };
}

// Each entry pairs a screen name and size with a builder, and most differ only in the status, the
// edit or the setting. For example, "main-key-website" puts an open-URL action on F4 of the
// all-apps profile and then selects F4, so the window opens on that action. Order matters within a
// chained setting: the Inkscape profile is selected first and the control after it.
std::vector<SnapshotScreen> windowScreens() {
    using Fixtures = SecondaryFixtures;
    using enum KeyControl;
    const AppStatus active = allGoodAppStatus();
    // Turning the knob has a ControlID of its own, while pressing it is treated as a key, so the
    // two are selected differently.
    const ControlID knobRotation = ControlID::knobRotation();
    const ControlID knobPressed = ControlID::key(knobPress);
    return {
        {"main-global", mainWindowSize, sampleWindow(active)},
        {"main-key-app", mainWindowSize, sampleWindow(active, selectingControl(f1))},
        {"main-key-builtin", mainWindowSize, sampleWindow(active, selectingControl(f3))},
        {"main-key-unassigned", mainWindowSize, sampleWindow(active, selectingControl(f10))},
        {"main-knob-modes", mainWindowSize, sampleWindow(active, selectingControl(knobRotation))},
        {"main-knob-press", mainWindowSize, sampleWindow(active, selectingControl(knobPressed))},
        {"main-profile-app", mainWindowSize, sampleWindow(active, selectingInkscape)},
        {"main-profile-app-override", mainWindowSize,
         sampleWindow(active, oneAfterAnother(selectingInkscape, selectingControl(f5)))},
        {"main-profile-app-inherited", mainWindowSize,
         sampleWindow(active, oneAfterAnother(selectingInkscape, selectingControl(f1)))},
        // Inkscape's profile gives F5 its own function while the all-apps profile is being edited.
        {"main-origem-sobrescrita", mainWindowSize,
         sampleWindow(active, oneAfterAnother(
                                  selectingControl(f5),
                                  [](AppStore& store) { store.frontmostApp.set(SampleApps::inkscape()); }))},
        {"main-origem-app", mainWindowSize,
         sampleWindow(active, oneAfterAnother(selectingInkscape, selectingControl(f5)))},
        {"main-profile-app-knob", mainWindowSize,
         sampleWindow(active, oneAfterAnother(selectingInkscape, selectingControl(knobRotation)))},
        {"main-paused", mainWindowSize, sampleWindow(Fixtures::paused)},
        {"main-missing-permission", mainWindowSize, sampleWindow(Fixtures::accessibilityMissing)},
        {"main-missing-permissions", mainWindowSize, sampleWindow(Fixtures::bothMissing)},
        {"main-disconnected", mainWindowSize, sampleWindow(Fixtures::disconnected, selectingControl(f8))},
        {"main-failure", mainWindowSize,
         sampleWindow(active,
                      [](AppStore& store) {
                          // The text is translated when the setting runs, so it follows the
                          // language of the render and not the one in force when the list was
                          // built.
                          store.runtime().setFailureMessage(
                              L10n::tr("Não consegui importar esse arquivo de configuração."));
                      })},
        {"main-failure-lasting", mainWindowSize,
         sampleWindow(active,
                      [](AppStore& store) {
                          store.runtime().reportLastingFailure(
                              Fixtures::lightingSentence(Fixtures::lastingFailure));
                      })},
        {"main-broken-action", mainWindowSize, editedWindow(brokenConfiguration, f2)},
        {"main-minimum-size", mainMinimumSize, sampleWindow(active, selectingControl(f5))},
        {"main-area-settings", mainWindowSize, sampleWindow(active, showingArea(MainArea::settings))},
        {"main-area-settings-minimum-size", mainMinimumSize,
         sampleWindow(active, oneAfterAnother(
                                  [](AppStore& store) { store.settingsPage.set(SettingsPage::appearance); },
                                  showingArea(MainArea::settings)))},
        {"main-area-settings-config-problem", mainMinimumSize,
         sampleWindow(active,
                      oneAfterAnother(showingConfigurationProblem(ConfigurationLoadProblem::NewerVersion{9},
                                                                  Fixtures::sampleBackup()),
                                      showingArea(MainArea::settings)))},
        {"main-onboarding", mainWindowSize, MainSnapshots::window(active, factoryInstead, {})},
        {"main-app-picker", QSize(300, 380), appPicker},
        {"main-profile-editor", QSize(352, 430), sampleProfileEditor(false)},
        {"main-profile-editor-remove", QSize(352, 430), sampleProfileEditor(true)},
        {"main-key-navigation", mainWindowSize, sampleWindow(active, selectingControl(forwardDelete))},
        {"main-key-shortcut", mainWindowSize, sampleWindow(active, selectingControl(f5))},
        {"main-key-run-shortcut", mainWindowSize, sampleWindow(active, selectingControl(f8))},
        {"main-key-folder", mainWindowSize, sampleWindow(active, selectingControl(f9))},
        {"main-key-website", mainWindowSize,
         editedWindow(settingOnAllApps(Action::openURL("https://atalhos.example.invalid/"), f4), f4)},
        {"main-key-text", mainWindowSize,
         editedWindow(settingOnAllApps(Action::typeText("Obrigado pelo retorno!"), f4), f4)},
        {"main-key-hold-guide", mainWindowSize,
         editedWindow(settingOnAllApps(Action::whileHeld(HoldEffect::keyGuide()), f9), f9)},
        {"main-key-hold-knob", mainWindowSize,
         editedWindow(
             settingOnAllApps(
                 Action::whileHeld(HoldEffect::knobFunction(KnobFunction::of(KnobFunctionKind::zoom))), f9),
             f9)},
        {"main-key-dictate-hold", mainWindowSize,
         editedWindow(settingOnAllApps(Action::dictate(DictationMode::hold), f8), f8)},
        {"main-key-dictate-toggle", mainWindowSize,
         editedWindow(settingOnAllApps(Action::dictate(DictationMode::toggle), f8), f8)},
        {"main-knob-press-dictate", mainWindowSize,
         editedWindow(settingOnAllApps(Action::dictate(DictationMode::toggle), knobPress), knobPressed)},
        {"main-knob-press-hold", mainWindowSize,
         editedWindow(settingOnAllApps(Action::whileHeld(HoldEffect::keyGuide()), knobPress), knobPressed)},
        {"main-knob-original", mainWindowSize,
         editedWindow(
             [](const Configuration& sample, UuidGenerator&) {
                 return settingKnobRotation(sample, std::nullopt, sample.globalProfile().id);
             },
             knobRotation)},
    };
}

// Makes one normal-size window per sample reading, named after the reading, then one more at the
// minimum size. That last screen picks its reading by position, index 1, so reordering the sample
// readings would change what it shows.
std::vector<SnapshotScreen> batteryWindows() {
    const auto reading = [](const SnapshotBattery& battery) -> StoreSetting {
        // The reading is copied into the closure, but its status is worked out only when the
        // setting runs, against the clock of the store being filled.
        return [battery](AppStore& store) { store.battery.set(battery.status(store.clock())); };
    };
    std::vector<SnapshotScreen> screens;
    for (const SnapshotBattery& battery : SecondaryFixtures::batteries()) {
        screens.push_back({"main-battery-" + std::string(battery.name), mainWindowSize,
                           sampleWindow(allGoodAppStatus(), reading(battery))});
    }
    // The low reading, with Accessibility missing, in the smallest window.
    screens.push_back(
        {"main-battery-minimum-size", mainMinimumSize,
         sampleWindow(SecondaryFixtures::accessibilityMissing, reading(SecondaryFixtures::batteries()[1]))});
    return screens;
}

// The banner asking whether to start over, at the top of the window's backdrop as the window shows it.
SnapshotView startOverQuestion(SnapshotContext& context) {
    // The banner is given the store's configuration files object, so the preview has to be
    // returned together with the widget and outlive it.
    auto preview = std::make_shared<PreviewAppStore>(
        SecondaryFixtures::withConfigurationProblem(context, ConfigurationLoadProblem::NewerVersion{9},
                                                    SecondaryFixtures::sampleBackup(), allGoodAppStatus()));
    auto backdrop = std::make_unique<WindowBackdrop>();
    auto* column = new QVBoxLayout(backdrop.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        new ConfigurationProblemBanner(preview->store->configurationFiles(), true, backdrop.get()));
    // Takes up the height left over, which keeps the banner at the top instead of letting it
    // spread over the screen.
    column->addStretch();
    return {std::move(preview), std::move(backdrop)};
}

std::vector<SnapshotScreen> configurationProblemScreens() {
    // Covers the problems whose content is plain data and can be fixed while the list is built.
    // The unreadable case carries a translated sentence and goes through its own setting instead.
    const auto withProblem = [](ConfigurationLoadProblem problem, std::optional<RestorableBackup> backup) {
        return sampleWindow(allGoodAppStatus(), showingConfigurationProblem(std::move(problem), backup));
    };
    const ConfigurationLoadProblem newer = ConfigurationLoadProblem::NewerVersion{9};
    const RestorableBackup backup = SecondaryFixtures::sampleBackup();
    return {
        {"main-config-problem-newer-copy", mainWindowSize, withProblem(newer, backup)},
        {"main-config-problem-newer-no-copy", mainWindowSize, withProblem(newer, std::nullopt)},
        {"main-config-problem-unreadable", mainWindowSize,
         sampleWindow(allGoodAppStatus(), showingUnkeepableConfiguration(backup))},
        {"main-config-problem-minimum-size", mainMinimumSize, withProblem(newer, backup)},
        {"main-config-problem-onboarding", mainWindowSize,
         MainSnapshots::window(allGoodAppStatus(), factoryInstead, showingUnkeepableConfiguration(backup))},
        {"main-config-problem-confirm", QSize(1120, 110), startOverQuestion},
    };
}

} // namespace

SnapshotScreen::Builder MainSnapshots::window(AppStatus status, ConfigurationEdit edit,
                                              StoreSetting setting) {
    // Captures copies of the status, edit and setting, so the builder outlives the call that made
    // it and can run more than once. Every run makes a fresh configuration and store, so nothing
    // one render changes reaches the next.
    return [=](SnapshotContext& context) -> SnapshotView {
        Configuration configuration = sampleConfiguration(context.ids);
        if (edit) {
            configuration = edit(configuration, context.ids);
        }
        // The edited configuration is moved into the store, so edits must be finished by this
        // point; later changes go through the store.
        auto preview = std::make_shared<PreviewAppStore>(
            PreviewAppStore::make(std::move(configuration), context.mainLoop, context.ids, status));
        AppStore& store = *preview->store;
        if (setting) {
            // Runs before the view is created, so the window is constructed over a store that
            // already holds the selection, problem or reading the screen is about.
            setting(store);
        }
        store.keyboardView.set(KeyboardView::functions);
        // The preview is returned beside the view because the view works on the store inside it.
        // The callback answers yes immediately to whatever the window asks, so no question waits
        // for a person during a render.
        return {preview, std::make_unique<MainWindowView>(
                             store, context.theme, [](std::string, auto answer) { answer(true); },
                             MainWindowAreas::shipped())};
    };
}

// Sets the edited profile and the app in front together. The screen that keeps the all-apps
// profile selected while Inkscape is in front sets only the frontmost app and does not use this.
void MainSnapshots::selectInkscape(AppStore& store) {
    if (const Profile* profile = store.configuration.value().profile(SampleApps::inkscape().bundleID)) {
        store.selectedProfileID.set(profile->id);
        store.frontmostApp.set(SampleApps::inkscape());
    }
}

SnapshotView MainSnapshots::profileEditor(SnapshotContext& context, Configuration configuration,
                                          bool isConfirmingRemoval) {
    const Profile* figma = configuration.profile(SampleApps::inkscape().bundleID);
    // Copies the id out before the configuration is moved into the preview below; the profile
    // pointer refers to the configuration and must not be used after that move.
    const Uuid profileID = figma ? figma->id : configuration.globalProfile().id;
    return ProfileSnapshots::editor(
        PreviewAppStore::make(std::move(configuration), context.mainLoop, context.ids), profileID,
        isConfirmingRemoval);
}

std::vector<SnapshotScreen> MainSnapshots::screens() {
    std::vector<SnapshotScreen> screens = windowScreens();
    // The parts are functions of one shared type, called one at a time, and their screens are
    // moved to the end of the list. The result runs from the general windows through named
    // profiles and batteries to the configuration problems; a new group needs the same signature
    // to be added here.
    for (auto&& part : {NamedProfileSnapshots::screens, batteryWindows, configurationProblemScreens}) {
        std::ranges::move(part(), std::back_inserter(screens));
    }
    return screens;
}

} // namespace kestrune
