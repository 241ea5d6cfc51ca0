/*
 * Describes the settings screens to be drawn as snapshots, each with a name, a page, an
 * application status and sometimes a change to the store. Nothing is built while the list is made:
 * each entry carries a function that, given a context, makes a preview store and the window's
 * model, applies the change, selects the page and wraps the view in a backdrop. Each snapshot thus
 * starts from a store of its own, and one screen's change cannot reach another.
 */
#include "VeskUI/Settings/SettingsSnapshots.hpp"

#include "VeskUI/Design/Surfaces.hpp"
#include "VeskUI/Main/MainModel.hpp"
#include "VeskUI/PreviewAppStore.hpp"
#include "VeskUI/PreviewServices.hpp"
#include "VeskUI/Settings/SettingsView.hpp"

#include <QVBoxLayout>
#include <functional>

namespace kestrune {

namespace {

constexpr QSize settingsScreenSize(1040, 747);

using SettingsStoreSetting = std::function<void(AppStore&)>;

// The store, the window's model and the area, released in that order after the view.
struct SettingsScreenModel {
    PreviewAppStore preview;
    // Declared after preview and so destroyed before it, because the model is built on the
    // preview's services.
    std::unique_ptr<MainModel> model;
};

// The returned function captures page, status and setting by value, since it runs after this call
// has returned.
SnapshotScreen settingsScreen(std::string name, SettingsPage page, AppStatus status,
                              SettingsStoreSetting setting = {}) {
    return {std::move(name), settingsScreenSize,
            [=](SnapshotContext& context) {
                auto screen = std::make_shared<SettingsScreenModel>(
                    SettingsScreenModel{PreviewAppStore::make(sampleConfiguration(context.ids),
                                                              context.mainLoop, context.ids, status),
                                        {}});
                AppStore& store = *screen->preview.store;
                // Each question the model asks is answered with yes at once, so no dialog has to
                // be shown.
                screen->model = std::make_unique<MainModel>(
                    *screen->preview.services,
                    [](std::string, std::function<void(bool)> answer) { answer(true); });
                // Most screens pass no setting, and calling an empty std::function would throw.
                if (setting) {
                    setting(store);
                }
                // Set after the change and before the view is made, so the view starts on the
                // requested page whatever the setting did.
                store.settingsPage.set(page);
                auto backdrop = std::make_unique<WindowBackdrop>();
                auto* column = new QVBoxLayout(backdrop.get());
                column->setContentsMargins(0, 0, 0, 0);
                // Adding the view to the layout makes it a child of the backdrop, which then
                // deletes it.
                column->addWidget(new SettingsView(store, *screen->model));
                // The screen travels with the view because the view refers to its store and model,
                // which must outlive it.
                return SnapshotView{screen, std::move(backdrop)};
            },
            true};
}

// An empty backup gives the problem with no copy to restore; the problem itself is the same in
// both cases.
SettingsStoreSetting withSettingsProblem(std::optional<RestorableBackup> backup) {
    return [backup](AppStore& store) {
        store.configurationProblem.set(ConfigurationLoadProblem::NewerVersion{9});
        store.restorableBackup.set(backup);
    };
}

SettingsStoreSetting withSettingsBattery(std::int64_t percent, bool isCharging, std::chrono::seconds age) {
    return [=](AppStore& store) {
        // The time of the reading is counted back from the store's own clock: an age of 40 minutes
        // gives a reading taken 40 minutes before that clock's present.
        store.battery.set(
            KeyboardBatteryStatus::reading({percent, isCharging, store.clock().wallNow() - age}));
    };
}

} // namespace

std::vector<SnapshotScreen> SettingsSnapshots::screens() {
    using enum PermissionStatus;
    const AppStatus active = allGoodAppStatus();
    const AppStatus accessibilityMissing{granted, denied, true, false};
    // 14 November 2026, 15:30:45 UTC.
    const RestorableBackup sampleBackup{
        std::chrono::system_clock::time_point(std::chrono::seconds(1'794'670'245))};
    std::vector<SnapshotScreen> screens{
        settingsScreen("settings", SettingsPage::keyboard, active),
        settingsScreen("settings-missing-permission", SettingsPage::keyboard, accessibilityMissing),
    };
    // Walks the enum, so a new page gets its snapshot without a change here; the name ends in the
    // page's raw value.
    for (SettingsPage page : allCases<SettingsPage>()) {
        screens.push_back(settingsScreen("settings-page-" + std::string(rawValue(page)), page, active));
    }
    screens.push_back(settingsScreen("settings-config-problem", SettingsPage::general, active,
                                     withSettingsProblem(sampleBackup)));
    // The empty braces become an empty optional: the same problem without a backup.
    screens.push_back(settingsScreen("settings-config-problem-no-copy", SettingsPage::general, active,
                                     withSettingsProblem({})));
    // An empty age is zero, a reading taken just now; only the stale row has an old one. The
    // percentages are spread so that a full, a low and a charging battery are each drawn.
    const struct {
        std::string_view name;
        std::int64_t percent;
        bool isCharging;
        std::chrono::seconds age;
    } batteries[] = {
        {"ok", 100, false, {}},
        {"low", 15, false, {}},
        {"charging", 63, true, {}},
        {"stale", 60, false, std::chrono::minutes(40)},
    };
    for (const auto& battery : batteries) {
        screens.push_back(
            settingsScreen("settings-battery-" + std::string(battery.name), SettingsPage::keyboard, active,
                           withSettingsBattery(battery.percent, battery.isCharging, battery.age)));
    }
    return screens;
}

} // namespace kestrune
