/*
 * Builds the single screen of the app list over a preview store of the sample configuration, which
 * is returned with the view because the picker's callback refers to it.
 */
#include "VeskUI/Snapshots/AppPickerSnapshots.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/AppPickerView.hpp"
#include "VeskUI/Design/Kit.hpp"
#include "VeskUI/PreviewAppStore.hpp"

namespace kestrune {

namespace {

SnapshotView appPicker(SnapshotContext& context) {
    auto preview = std::make_shared<PreviewAppStore>(
        PreviewAppStore::make(sampleConfiguration(context.ids), context.mainLoop, context.ids));
    AppStore& store = *preview->store;
    auto picker = std::make_unique<AppPickerView>(
        qTranslated("Novo perfil"), store.services().installedApps(), store.services(),
        [&store](const AppReference& app) -> std::optional<std::string> {
            // Looked up in the current configuration at each call, by bundle identifier and not by
            // name; an app without a profile gets no note.
            if (store.configuration.value().profile(app.bundleID) != nullptr) {
                return L10n::tr("Já tem perfil");
            }
            return std::nullopt;
        },
        std::nullopt, [](const AppReference&) {});
    return {std::move(preview), std::move(picker)};
}

} // namespace

std::vector<SnapshotScreen> AppPickerSnapshots::screens() {
    return {
        {"main-app-picker", QSize(300, 380), appPicker},
    };
}

} // namespace kestrune
