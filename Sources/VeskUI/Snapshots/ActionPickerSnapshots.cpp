/*
 * Describes each screen as a name, a size and a builder; no widget exists until the builder runs
 * with a SnapshotContext. A picker builder puts the wanted action on F5 of the sample
 * configuration, makes a preview store from it, a MainModel over that store's services, and last
 * the widgets. The view is handed back together with a shared owner of the store and model, so
 * both stay alive after the builder returns. Question screens read no store and hand back a null
 * owner. The main window's screen leaves its building to MainSnapshots and gives it only the
 * configuration edit and the control to select.
 */
#include "VeskUI/Snapshots/ActionPickerSnapshots.hpp"

#include "VeskRules/Catalog/CommandRegistry.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Safety/PathOpening.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Design/Views/WindowBackdrop.hpp"
#include "VeskUI/Floating/Views/ConfirmationSheet.hpp"
#include "VeskUI/Keyboard/Views/ActionPicker.hpp"
#include "VeskUI/Snapshots/MainSnapshots.hpp"

#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>
#include <ranges>
#include <utility>

namespace kestrune {

namespace {

constexpr QSize pickerSnapshotSize(1000, 330);
// Taken off on all four sides: of the 1000 × 330 screen the picker gets at most 960 × 290.
constexpr int pickerSnapshotPadding = 20;
constexpr int sheetSnapshotPadding = 24;

// Newest first, mixing window, built-in and system actions. The list is built on the first call
// and shared afterwards; each screen copies it through its by-value parameter.
const std::vector<Action>& pickerRecentSamples() {
    static const std::vector<Action> samples = {
        Action::window(WindowCommand::rightHalf),  Action::builtin(BuiltinAction::spotlight),
        Action::system(SystemCommand::sleepMac),   Action::window(WindowCommand::maximize),
        Action::builtin(BuiltinAction::playPause), Action::system(SystemCommand::launchpad),
    };
    return samples;
}

// Finds the global profile by the identifier the sample itself carries, so it works whichever
// identifiers the generator gave out. The sample stays as it was; the edited configuration is the
// result.
Configuration withF5Action(const Configuration& sample, const Action& action) {
    return settingAction(sample, action, KeyControl::f5, sample.globalProfile().id);
}

// F5 of all apps holding the action, its picker opened with the search text as if typed, on a
// desktop whose gaps it marks when one is given.
SnapshotScreen actionPickerScreen(std::string name, QString query, Action action, std::vector<Action> recents,
                                  std::optional<DesktopKind> desktop = std::nullopt) {
    // Captured by value, because the builder runs after this function has returned and its
    // parameters are gone. Each run makes its own store and model from these copies.
    return {std::move(name), pickerSnapshotSize, [=](SnapshotContext& context) {
                // The model's place stays null at first: MainModel is built from the services,
                // which exist only once the preview store has been made.
                auto screen =
                    std::make_shared<ActionPickerSnapshots::PickerModel>(ActionPickerSnapshots::PickerModel{
                        PreviewAppStore::make(withF5Action(sampleConfiguration(context.ids), action),
                                              context.mainLoop, context.ids),
                        {}});
                // Set before the model and the picker are made, so that both are constructed with
                // the desktop already in place. No value given means the services hold none.
                screen->preview.services->desktopKind = desktop;
                // The second argument stands in for the confirmation dialog and answers yes at
                // once, so nothing waits for a user.
                screen->model = std::make_unique<MainModel>(
                    *screen->preview.services,
                    [](std::string, std::function<void(bool)> answer) { answer(true); });
                // Recorded oldest first, so that the list reads in the order given.
                for (const Action& recent : recents | std::views::reverse) {
                    // Each turn reads the current list, records one action and stores the result.
                    // With the samples above, launchpad goes in first and rightHalf last, so
                    // rightHalf ends up as the most recent.
                    screen->model->recentActions.set(screen->model->recentActions.value().recording(recent));
                }
                // Root of the widget tree: as their Qt parent it deletes the layout and the
                // picker, which is why those two are plain `new`.
                auto backdrop = std::make_unique<WindowBackdrop>();
                auto* layout = new QVBoxLayout(backdrop.get());
                layout->setContentsMargins(pickerSnapshotPadding, pickerSnapshotPadding,
                                           pickerSnapshotPadding, pickerSnapshotPadding);
                auto* picker =
                    new ActionPicker(screen->preview.store->profiles(), screen->preview.store->routines(),
                                     *screen->model, KeyControl::f5, backdrop.get());
                // QLineEdit::setText emits textChanged but not textEdited, so the search must
                // follow the former for this text to filter the list.
                picker->search()->editor()->setText(query);
                layout->addWidget(picker);
                // The picker was built from the store and the model, so their shared owner travels
                // with it; returning the backdrop alone would destroy both here.
                return SnapshotView{screen, std::move(backdrop)};
            }};
}

// A question asked before an action runs, centred on the window's backdrop; its buttons do
// nothing. `texts` gives the question and its detail, in the language of the run.
SnapshotScreen confirmationSheetScreen(std::string name, std::string symbolName,
                                       std::function<std::pair<std::string, std::string>()> texts,
                                       QSize size = QSize(420, 230)) {
    return {std::move(name), size, [symbolName, texts](SnapshotContext&) {
                // Called while the screen is built, not when the list of screens is made, so the
                // texts are looked up in the language set by then.
                const auto [question, detail] = texts();
                auto backdrop = std::make_unique<WindowBackdrop>();
                auto* layout = new QVBoxLayout(backdrop.get());
                layout->setContentsMargins(sheetSnapshotPadding, sheetSnapshotPadding, sheetSnapshotPadding,
                                           sheetSnapshotPadding);
                // The centre alignment keeps the sheet near its own size instead of stretching it
                // over the cell. At the default 420 × 230 the padding leaves it 372 × 182, and at
                // 420 × 260 it leaves 372 × 212. Both button handlers are empty.
                layout->addWidget(new ConfirmationSheet(
                                      symbolName, question, detail, [] {}, [] {}, backdrop.get()),
                                  0, Qt::AlignCenter);
                return SnapshotView{nullptr, std::move(backdrop)};
            }};
}

// The command's own question; a command that asks nothing shows two empty texts.
SnapshotScreen confirmationSheetScreen(std::string name, SystemCommand command) {
    // The closure below keeps a reference to this registry entry, so the entry has to live until
    // the screen is built. The symbol's name is copied right away.
    const CommandInfo& info = CommandRegistry::info(command);
    return confirmationSheetScreen(std::move(name), std::string(info.symbolName), [&info] {
        const auto& confirmation = info.confirmation;
        return std::pair(confirmation ? confirmation->question.localized() : "",
                         confirmation ? confirmation->detail.localized() : "");
    });
}

} // namespace

std::vector<SnapshotScreen> ActionPickerSnapshots::screens() {
    // On F5 in three of the four searches; the one for "metade" has leftHalf on the key instead.
    const Action original = Action::original();
    return {
        actionPickerScreen("actions-window-group", {}, Action::window(WindowCommand::throwLeft), {}),
        actionPickerScreen("actions-window-expanded", {}, Action::window(WindowCommand::bottomRight), {}),
        actionPickerScreen("actions-system-group", {}, Action::system(SystemCommand::emojiPalette), {}),
        // On X11, whose window managers have no app grid, notification list, quick settings or emoji
        // picker: those tiles say so.
        actionPickerScreen("actions-system-expanded", {}, Action::system(SystemCommand::emptyTrash), {},
                           DesktopKind::x11),
        actionPickerScreen("actions-search-window", QStringLiteral("metade"),
                           Action::window(WindowCommand::leftHalf), {}),
        actionPickerScreen("actions-search-tela", QStringLiteral("tela"), original, {}),
        actionPickerScreen("actions-search-english", QStringLiteral("sleep"), original, {}),
        actionPickerScreen("actions-search-none", QStringLiteral("xyzxyz"), original, {}),
        actionPickerScreen("actions-recents", {}, Action::builtin(BuiltinAction::missionControl),
                           pickerRecentSamples()),
        confirmationSheetScreen("actions-confirmation-trash", SystemCommand::emptyTrash),
        confirmationSheetScreen("actions-confirmation-sleep", SystemCommand::sleepMac),
        // Before a file that may run a program is opened.
        confirmationSheetScreen(
            "actions-confirmation-open-file", "exclamationmark.triangle",
            [] {
                return std::pair(L10n::tr(PathOpening::question),
                                 PathOpening::detail("/home/ana/Downloads/instalar.sh"));
            },
            // Room for a question of two lines.
            QSize(420, 260)),
        {"actions-main-window-throw",
         {1120, 860},
         MainSnapshots::window(
             allGoodAppStatus(),
             [](const Configuration& sample, UuidGenerator&) {
                 // The generator goes unused, since the action lands in a profile that already has
                 // its identifier. The next function then selects F5 in the store.
                 return withF5Action(sample, Action::window(WindowCommand::throwLeft));
             },
             [](AppStore& store) { store.selectedControl.set(ControlID::key(KeyControl::f5)); })},
    };
}

} // namespace kestrune
