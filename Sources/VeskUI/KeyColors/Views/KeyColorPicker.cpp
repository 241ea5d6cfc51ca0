/*
 * Ties one key's colour editor to the lights store. The editor's edits go out through two
 * callbacks that write to the store, and a change of the configuration or of the selected profile
 * comes back through refresh, which hands the same editor a full new set of inputs.
 */
#include "VeskUI/KeyColors/Views/KeyColorPicker.hpp"

#include "VeskRules/Resolution/ResolvedBindings.hpp"
#include "VeskUI/KeyColors/KeyColorEditorInputs.hpp"
#include "VeskUI/KeyColors/Views/KeyColorEditorView.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"
#include "VeskUI/Services/FollowChanges.hpp"

#include <QVBoxLayout>

namespace kestrune {

// The initializer of editor_ already calls inputs(), so the four members that it reads must stay
// declared before editor_.
KeyColorPicker::KeyColorPicker(KeyLightsStore& keyLights, KeyControl control, std::string controlName,
                               std::optional<KeyColor> appColor, QWidget* parent)
    : QWidget(parent)
    , keyLights_(keyLights)
    , control_(control)
    , controlName_(std::move(controlName))
    , appColor_(appColor)
    , editor_(new KeyColorEditorView(
          inputs(),
          {.onChoose = [this](KeyColor color) { keyLights_.setKeyColor(color, control_); },
           .onRemove =
               [this] {
                   // The colour is cleared before the bindings are read, so the answer is what the
                   // key falls back to.
                   keyLights_.setKeyColor(std::nullopt, control_);
                   return keyLights_.bindings().color(control_);
               }},
          true, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor_);
    followChanges(
        subscriptions_, [this] { refresh(); }, keyLights_.configuration(), keyLights_.selectedProfileID());
}

void KeyColorPicker::setAppColor(std::optional<KeyColor> appColor) {
    appColor_ = appColor;
    refresh();
}

KeyColorEditorInputs KeyColorPicker::inputs() const {
    return KeyColorEditorInputs::picking(keyLights_.configuration().value(), keyLights_.selectedProfile(),
                                         control_, controlName_, appColor_);
}

void KeyColorPicker::refresh() {
    editor_->setInputs(inputs());
}

} // namespace kestrune

#include "moc_KeyColorPicker.cpp"
