/*
 * Makes two kinds of screen for choosing what the knob does. Picker screens show the function
 * picker alone on a backdrop, with its search text, current function and neighbouring cycle given
 * as values, so they need no store. Mode screens open the whole main window over the sample
 * configuration, replace the all-apps profile's knob rotation with a cycle of the listed functions
 * and then select the knob.
 */
#include "VeskUI/Snapshots/KnobPickerSnapshots.hpp"

#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Design/Views/WindowBackdrop.hpp"
#include "VeskUI/Knob/KnobEditing.hpp"
#include "VeskUI/Knob/Views/KnobFunctionPicker.hpp"
#include "VeskUI/Snapshots/MainSnapshots.hpp"
#include "VeskUI/Snapshots/PreviewServices.hpp"
#include "VeskUI/Store/AppStore.hpp"

#include <QLineEdit>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr QSize pickerScreenSize(360, 480);

// The picker on the window's backdrop, its search field holding the text as if typed.
SnapshotScreen knobPickerScreen(std::string name, QString query, bool besideFactoryCycle,
                                std::optional<KnobFunction> current) {
    // The builder copies the query, the flag and the current function, because it runs after this
    // function has returned.
    return {std::move(name), pickerScreenSize, [=](SnapshotContext& context) {
                auto backdrop = std::make_unique<WindowBackdrop>();
                auto* layout = new QVBoxLayout(backdrop.get());
                layout->setContentsMargins(20, 20, 20, 20);
                // Without a value the picker is given no cycle; with the flag set it is given the
                // factory modes, whose identifiers come from the context's generator.
                std::optional<KnobRotation> rotation;
                if (besideFactoryCycle) {
                    rotation = KnobRotation::factoryModes(context.ids);
                }
                auto* picker = new KnobFunctionPicker(
                    rotation, current, [](const KnobFunction&) {}, backdrop.get());
                // Setting the text emits the editor's textChanged signal but not textEdited, which
                // Qt keeps for changes made by the user. The picker must exist first, as the field
                // is its own.
                picker->searchField()->editor()->setText(query);
                layout->addWidget(picker, 0, Qt::AlignCenter);
                return SnapshotView{nullptr, std::move(backdrop)};
            }};
}

// The window with the knob selected and the all-apps profile cycling through modes of the
// functions, each with the settings a mode of its function starts with.
SnapshotScreen knobModesScreen(std::string name, std::vector<KnobFunction> functions) {
    const auto withModes = [functions](const Configuration& sample, UuidGenerator& ids) {
        // Starts from a cycle with no modes, so the sample's own knob modes are replaced and not
        // extended. Each pass feeds the previous result back in, in the order of the list.
        KnobRotation modes = KnobRotation::cycle({});
        for (const KnobFunction& function : functions) {
            modes = KnobEditing::adding(function, modes, ids);
        }
        return settingKnobRotation(sample, modes, sample.globalProfile().id);
    };
    // The configuration change and the selection are separate steps: one works on the sample
    // before there is a store, the other on the store made from it.
    return {std::move(name),
            {1120, 860},
            MainSnapshots::window(allGoodAppStatus(), withModes, [](AppStore& store) {
                store.selectedControl.set(ControlID::knobRotation());
            })};
}

} // namespace

std::vector<SnapshotScreen> KnobPickerSnapshots::screens() {
    using enum KnobFunctionKind;
    // A short name for the factory function. Taking its address this way needs the function to
    // have a single overload.
    const auto of = &KnobFunction::of;
    // The searches differ only in their text. The fixed screen passes zoom as the current
    // function, and the one in use passes the factory cycle instead. The long list has twelve
    // modes.
    return {
        knobPickerScreen("knob-picker-all", {}, false, std::nullopt),
        knobPickerScreen("knob-picker-search-text", QStringLiteral("texto"), false, std::nullopt),
        knobPickerScreen("knob-picker-search-app", QStringLiteral("photoshop"), false, std::nullopt),
        knobPickerScreen("knob-picker-search-english", QStringLiteral("tabs"), false, std::nullopt),
        knobPickerScreen("knob-picker-search-none", QStringLiteral("xyzxyz"), false, std::nullopt),
        knobPickerScreen("knob-picker-fixed", {}, false, KnobFunction::of(KnobFunctionKind::zoom)),
        knobPickerScreen("knob-picker-in-use", {}, true, std::nullopt),
        knobModesScreen("knob-modes-tab-style",
                        {KnobFunction::switchTabs(TabSwitchStyle::brackets),
                         KnobFunction::textCursor(TextUnit::word), of(frameStep), of(history)}),
        knobModesScreen("knob-modes-text-unit",
                        {KnobFunction::textCursor(TextUnit::word),
                         KnobFunction::switchTabs(TabSwitchStyle::control), of(page)}),
        knobModesScreen("knob-modes-long-list",
                        {of(volume), of(scrollVertical), of(scrollHorizontal), of(zoom),
                         KnobFunction::switchTabs(TabSwitchStyle::brackets), of(history), of(listItems),
                         of(page), of(spaces), of(appWindows), of(mediaTrack), of(frameStep)}),
    };
}

} // namespace kestrune
