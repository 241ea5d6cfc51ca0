/*
 * Describes the knob picker's snapshot screens, each as a name, a size and a function that builds
 * the view when called. They all go through one helper, which lays a picker on a backdrop and sets
 * its search text; the list varies the query, the marked function and whether a factory cycle is
 * being joined.
 */
#include "VeskUI/Knob/KnobPickerSnapshots.hpp"

#include "VeskUI/Design/Panels.hpp"
#include "VeskUI/Design/Surfaces.hpp"
#include "VeskUI/Knob/KnobFunctionPicker.hpp"

#include <QLineEdit>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr QSize pickerScreenSize(360, 480);

// The picker on the window's backdrop, its search field holding the text as if typed.
SnapshotScreen pickerScreen(std::string name, QString query, bool besideFactoryCycle,
                            std::optional<KnobFunction> current) {
    // Captures by copy, because the builder runs after this call and its parameters are gone.
    return {std::move(name), pickerScreenSize, [=](SnapshotContext& context) {
                auto backdrop = std::make_unique<WindowBackdrop>();
                auto* layout = new QVBoxLayout(backdrop.get());
                layout->setContentsMargins(20, 20, 20, 20);
                std::optional<KnobRotation> rotation;
                if (besideFactoryCycle) {
                    rotation = KnobRotation::factoryModes(context.ids);
                }
                // Picks lead nowhere here, but the callback is still a real function: calling an
                // empty std::function would throw.
                auto* picker = new KnobFunctionPicker(
                    rotation, current, [](const KnobFunction&) {}, backdrop.get());
                picker->searchField()->editor()->setText(query);
                layout->addWidget(picker, 0, Qt::AlignCenter);
                // The layout and the picker are children of the backdrop, so handing over the
                // backdrop hands over the whole tree.
                return SnapshotView{nullptr, std::move(backdrop)};
            }};
}

} // namespace

std::vector<SnapshotScreen> KnobPickerSnapshots::screens() {
    return {
        pickerScreen("knob-picker-all", {}, false, std::nullopt),
        pickerScreen("knob-picker-search-text", QStringLiteral("texto"), false, std::nullopt),
        pickerScreen("knob-picker-search-app", QStringLiteral("photoshop"), false, std::nullopt),
        pickerScreen("knob-picker-search-english", QStringLiteral("tabs"), false, std::nullopt),
        pickerScreen("knob-picker-search-none", QStringLiteral("xyzxyz"), false, std::nullopt),
        pickerScreen("knob-picker-fixed", {}, false, KnobFunction::of(KnobFunctionKind::zoom)),
        pickerScreen("knob-picker-in-use", {}, true, std::nullopt),
    };
}

} // namespace kestrune
