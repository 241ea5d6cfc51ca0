#include "VeskUI/KeyColors/Views/KeyColorPicker.hpp"

#include "VeskRules/Resolution/ResolvedBindings.hpp"
#include "VeskUI/KeyColors/KeyColorEditorInputs.hpp"
#include "VeskUI/KeyColors/Views/KeyColorEditorView.hpp"
#include "VeskUI/Services/FollowChanges.hpp"
#include "VeskUI/Store/AppStore.hpp"

#include <QVBoxLayout>

namespace kestrune {

KeyColorPicker::KeyColorPicker(AppStore& store, KeyControl control, std::string controlName,
                               std::optional<KeyColor> appColor, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , control_(control)
    , controlName_(std::move(controlName))
    , appColor_(appColor)
    , editor_(new KeyColorEditorView(
          inputs(),
          {.onChoose = [this](KeyColor color) { store_.keyLights().setKeyColor(color, control_); },
           .onRemove =
               [this] {
                   store_.keyLights().setKeyColor(std::nullopt, control_);
                   return store_.bindings().color(control_);
               }},
          true, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor_);
    followChanges(
        subscriptions_, [this] { refresh(); }, store_.configuration, store_.selectedProfileID);
}

void KeyColorPicker::setAppColor(std::optional<KeyColor> appColor) {
    appColor_ = appColor;
    refresh();
}

KeyColorEditorInputs KeyColorPicker::inputs() const {
    return KeyColorEditorInputs::picking(store_.configuration.value(), store_.selectedProfile(), control_,
                                         controlName_, appColor_);
}

void KeyColorPicker::refresh() {
    editor_->setInputs(inputs());
}

} // namespace kestrune
