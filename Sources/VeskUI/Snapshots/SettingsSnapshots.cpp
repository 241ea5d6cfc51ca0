/*
 * Describes each settings screen as a name, a size and a function that builds it. Making the list
 * builds no store or widget; when a screen's function runs, it makes the store, then the model
 * over its services, picks the page and last creates the view. The variants differ only in the
 * page and in the function that makes the store.
 */
#include "VeskUI/Snapshots/SettingsSnapshots.hpp"

#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/WindowBackdrop.hpp"
#include "VeskUI/Settings/Views/SettingsView.hpp"
#include "VeskUI/Snapshots/SecondaryFixtures.hpp"

#include <QVBoxLayout>
#include <functional>

namespace kestrune {

namespace {

constexpr QSize settingsScreenSize(1040, 747);

// The store, the window's model and the area, released in that order after the view.
struct SettingsScreenModel {
    // Declared before the model so that it is destroyed after it: the model is built on this
    // preview's services.
    PreviewAppStore preview;
    std::unique_ptr<MainModel> model;
};

SnapshotScreen settingsScreen(std::string name, SettingsPage page, SecondaryFixtures::StoreMaking making) {
    return {std::move(name), settingsScreenSize, [=](SnapshotContext& context) {
                auto screen = std::make_shared<SettingsScreenModel>(SettingsScreenModel{making(context), {}});
                AppStore& store = *screen->preview.store;
                // Any confirmation the model asks for through this function is answered yes at
                // once, without a dialog.
                screen->model = std::make_unique<MainModel>(
                    *screen->preview.services,
                    [](std::string, std::function<void(bool)> answer) { answer(true); });
                store.settingsPage.set(page);
                auto backdrop = std::make_unique<WindowBackdrop>();
                // The layout belongs to the backdrop and reparents the settings view to it, so
                // deleting the backdrop frees both.
                auto* column = new QVBoxLayout(backdrop.get());
                column->setContentsMargins(0, 0, 0, 0);
                column->addWidget(new SettingsView(store.settingsArea(), *screen->model));
                // The shared screen travels with the widgets, since the view was built from its
                // store and model.
                return SnapshotView{screen, std::move(backdrop)};
            }};
}

SecondaryFixtures::StoreMaking settingsWithProblem(std::optional<RestorableBackup> backup) {
    return [backup](SnapshotContext& context) {
        return SecondaryFixtures::withConfigurationProblem(context, ConfigurationLoadProblem::NewerVersion{9},
                                                           backup, allGoodAppStatus());
    };
}

} // namespace

std::vector<SnapshotScreen> SettingsSnapshots::screens() {
    std::vector<SnapshotScreen> screens{
        settingsScreen("settings", SettingsPage::keyboard, SecondaryFixtures::sampleWith(allGoodAppStatus())),
        settingsScreen("settings-missing-permission", SettingsPage::keyboard,
                       SecondaryFixtures::sampleWith(SecondaryFixtures::accessibilityMissing)),
    };
    // The page's raw value ends the name, so a page added to the enumeration brings its own screen
    // here.
    for (SettingsPage page : allCases<SettingsPage>()) {
        screens.push_back(settingsScreen("settings-page-" + std::string(rawValue(page)), page,
                                         SecondaryFixtures::sampleWith(allGoodAppStatus())));
    }
    screens.push_back(settingsScreen("settings-config-problem", SettingsPage::general,
                                     settingsWithProblem(SecondaryFixtures::sampleBackup())));
    screens.push_back(
        settingsScreen("settings-config-problem-no-copy", SettingsPage::general, settingsWithProblem({})));
    // Names come from the fixture table, as in "settings-battery-low".
    for (const SnapshotBattery& battery : SecondaryFixtures::batteries()) {
        screens.push_back(settingsScreen("settings-battery-" + std::string(battery.name),
                                         SettingsPage::keyboard,
                                         SecondaryFixtures::sampleWithBattery(battery)));
    }
    return screens;
}

} // namespace kestrune
