#pragma once

// The content of the key colour button's popover: the key colour editor over the selected profile's
// colour of one key, rendered again with each change of the configuration. Choosing sets the
// profile's own colour for the key; removing takes it away and shows what the key inherits.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/KeyControl.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

class KeyLightsStore;
class KeyColorEditorView;
struct KeyColorEditorInputs;

class KeyColorPicker final : public QWidget {
    Q_OBJECT

public:
    KeyColorPicker(KeyLightsStore& keyLights, KeyControl control, std::string controlName,
                   std::optional<KeyColor> appColor, QWidget* parent = nullptr);

    KeyColorEditorView* editor() const { return editor_; }
    void setAppColor(std::optional<KeyColor> appColor);

private:
    KeyColorEditorInputs inputs() const;
    void refresh();

    KeyLightsStore& keyLights_;
    KeyControl control_;
    std::string controlName_;
    std::optional<KeyColor> appColor_;
    KeyColorEditorView* editor_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
