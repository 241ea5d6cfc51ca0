/*
 * Brings slow answers from the services into observable fields and combines what is known so far
 * into a verdict on an action. Loads finish in callbacks that hold a weak pointer to the model's
 * lifetime token, so an answer that comes after the model is gone is dropped.
 */
#include "VeskUI/Actions/MainModel.hpp"

#include "Platform/Text/LocalizedOrder.hpp"
#include "VeskUI/Actions/ActionHealth.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <algorithm>

namespace kestrune {

MainModel::MainModel(AppServices& services, PathPresence::Probe paths)
    : services_(services)
    , paths_(std::move(paths))
    , lifetime_(std::make_shared<MainModel*>(this)) {}

std::optional<DesktopKind> MainModel::desktop() const {
    return services_.desktop();
}

std::optional<std::string> MainModel::problem(const Action& action,
                                              std::optional<std::span<const Routine>> routines) {
    ActionHealth::Context context;
    // The set is created even when no apps were found: "loaded and empty" must differ from "not
    // loaded yet", where the field stays unset.
    if (hasLoadedApps.value()) {
        context.installedBundleIDs.emplace();
        for (const AppReference& app : installedApps.value()) {
            context.installedBundleIDs->insert(app.bundleID);
        }
    }
    if (const auto* names = shortcuts.value().names()) {
        context.shortcutNames.emplace(names->begin(), names->end());
    }
    if (routines) {
        context.routineIDs.emplace();
        for (const Routine& routine : *routines) {
            context.routineIDs->insert(routine.id);
        }
    }
    context.fileExists = [this](std::string_view path) { return paths_.exists(path); };
    context.desktop = desktop();
    return ActionHealth::problem(action, context);
}

void MainModel::refreshModifierSwap(const std::optional<DeviceIdentity>& device) {
    modifierSwap.set(device ? services_.modifierSwapStatus(*device) : ModifierSwapStatus::unknown);
}

void MainModel::loadInstalledAppsIfNeeded() {
    if (hasLoadedApps.value()) {
        return;
    }
    services_.loadInstalledApps([alive = std::weak_ptr(lifetime_)](std::vector<AppReference> apps) {
        const auto self = alive.lock();
        if (!self) {
            return;
        }
        const LocalizedOrder order;
        // Equal names keep the order they arrived in. The list is set before the flag, so whoever
        // reacts to the flag finds it filled.
        std::ranges::stable_sort(apps, [&order](const AppReference& a, const AppReference& b) {
            return order.compare(a.name, b.name) < 0;
        });
        (*self)->installedApps.set(std::move(apps));
        (*self)->hasLoadedApps.set(true);
    });
}

void MainModel::openShortcutsFolder() {
    services_.openShortcutsFolder();
}

void MainModel::reloadShortcuts() {
    // Set before the services are asked, so that an answer given during the call is not
    // overwritten by the loading state.
    shortcuts.set(ShortcutsLoad::loading());
    services_.availableShortcuts(
        [alive = std::weak_ptr(lifetime_)](std::optional<std::vector<std::string>> names) {
            const auto self = alive.lock();
            if (!self) {
                return;
            }
            // No list at all means the folder could not be read; an empty list counts as loaded,
            // with no names.
            if (!names) {
                (*self)->shortcuts.set(ShortcutsLoad::unavailable());
                return;
            }
            LocalizedOrder().sort(*names);
            (*self)->shortcuts.set(ShortcutsLoad::loaded(std::move(*names)));
        });
}

} // namespace kestrune
