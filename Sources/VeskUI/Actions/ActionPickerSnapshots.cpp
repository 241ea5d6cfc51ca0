/*
 * Builds the picker's sample screens, each as a name, a size and a function that creates the
 * widgets when called. That function puts the action on F5 of the global profile in a sample
 * configuration, builds a preview store and a model over it, fills the recent actions, and only
 * then constructs the picker and enters the search text. Store and model live in one shared object
 * handed out with the finished view.
 */
#include "VeskUI/Actions/ActionPickerSnapshots.hpp"

#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskUI/Actions/ActionPicker.hpp"
#include "VeskUI/Design/Panels.hpp"
#include "VeskUI/Design/Surfaces.hpp"
#include "VeskUI/Main/MainModel.hpp"
#include "VeskUI/PreviewAppStore.hpp"

#include <QLineEdit>
#include <QVBoxLayout>
#include <ranges>

namespace kestrune {

namespace {

constexpr QSize pickerSnapshotSize(1000, 330);
constexpr int pickerSnapshotPadding = 20;

// The model is built on the preview's services, so it is declared second: members are destroyed in
// reverse order, which takes the model down while those services still exist.
struct PickerScreenModel {
    PreviewAppStore preview;
    std::unique_ptr<MainModel> model;
};

// Order matters here, as pickerScreen keeps it on screen: the first sample is meant to be the most
// recent.
const std::vector<Action>& pickerRecentSamples() {
    static const std::vector<Action> samples = {
        Action::window(WindowCommand::rightHalf),  Action::builtin(BuiltinAction::spotlight),
        Action::system(SystemCommand::sleepMac),   Action::window(WindowCommand::maximize),
        Action::builtin(BuiltinAction::playPause), Action::system(SystemCommand::launchpad),
    };
    return samples;
}

// F5 of all apps holding the action, its picker opened with the search text as if typed.
SnapshotScreen pickerScreen(std::string name, QString query, Action action, std::vector<Action> recents) {
    // The function runs after pickerScreen has returned, so it captures the query, action and
    // recents by value; references to the parameters would dangle.
    return {std::move(name), pickerSnapshotSize, [=](SnapshotContext& context) {
                Configuration sample = sampleConfiguration(context.ids);
                sample = settingAction(sample, action, KeyControl::f5, sample.globalProfile().id);
                auto screen = std::make_shared<PickerScreenModel>(PickerScreenModel{
                    PreviewAppStore::make(std::move(sample), context.mainLoop, context.ids), {}});
                screen->model = std::make_unique<MainModel>(
                    *screen->preview.services,
                    [](std::string, std::function<void(bool)> answer) { answer(true); });
                // Recorded oldest first, so that the list reads in the order given.
                for (const Action& recent : recents | std::views::reverse) {
                    // Each pass records onto the previous value and stores the result. For A, B, C
                    // the loop records C, B, A, which leaves A as the latest.
                    screen->model->recentActions.set(screen->model->recentActions.value().recording(recent));
                }
                auto backdrop = std::make_unique<WindowBackdrop>();
                auto* layout = new QVBoxLayout(backdrop.get());
                layout->setContentsMargins(pickerSnapshotPadding, pickerSnapshotPadding,
                                           pickerSnapshotPadding, pickerSnapshotPadding);
                auto* picker =
                    new ActionPicker(*screen->preview.store, *screen->model, KeyControl::f5, backdrop.get());
                picker->search()->editor()->setText(query);
                layout->addWidget(picker);
                // The local shared pointer ends with this call, so the view takes a copy of it:
                // the picker was built on the store and model it owns.
                return SnapshotView{screen, std::move(backdrop)};
            }};
}

} // namespace

std::vector<SnapshotScreen> ActionPickerSnapshots::screens() {
    const Action original = Action::original();
    return {
        pickerScreen("actions-window-group", {}, Action::window(WindowCommand::throwLeft), {}),
        pickerScreen("actions-window-expanded", {}, Action::window(WindowCommand::bottomRight), {}),
        pickerScreen("actions-system-group", {}, Action::system(SystemCommand::emojiPalette), {}),
        pickerScreen("actions-system-expanded", {}, Action::system(SystemCommand::emptyTrash), {}),
        pickerScreen("actions-search-window", QStringLiteral("metade"),
                     Action::window(WindowCommand::leftHalf), {}),
        pickerScreen("actions-search-tela", QStringLiteral("tela"), original, {}),
        pickerScreen("actions-search-english", QStringLiteral("sleep"), original, {}),
        pickerScreen("actions-search-none", QStringLiteral("xyzxyz"), original, {}),
        pickerScreen("actions-recents", {}, Action::builtin(BuiltinAction::missionControl),
                     pickerRecentSamples()),
    };
}

} // namespace kestrune
