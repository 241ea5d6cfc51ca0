#pragma once

// The button "Escolher a cor da tecla" of the key panel and the knob press's panel: a palette icon
// with the key's colour as a small dot over its corner, opening the key colour picker in a popover.
// It follows the key through the store, and takes the colour of the app the key opens from the
// app's icon whenever that app changes, after the panel has drawn.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/KeyControl.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

class AnchoredPopup;
class KeyLightsStore;
class KeyColorDot;
class KeyColorPicker;
class MainIconButton;
struct KeyPresentation;

class KeyColorButton final : public QWidget {
    Q_OBJECT

public:
    KeyColorButton(KeyLightsStore& keyLights, const KeyPresentation& presentation, QWidget* parent = nullptr);

    MainIconButton* button() const { return button_; }
    // Shown while the key has a colour.
    KeyColorDot* dot() const { return dot_; }
    bool isPicking() const;
    // None while closed.
    KeyColorPicker* picker() const;
    const std::optional<KeyColor>& appColor() const { return appColor_; }
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void open();
    void sampleAppColor();

    KeyLightsStore& keyLights_;
    KeyControl control_;
    std::string controlName_;
    std::optional<std::string> appBundleID_;
    // The app whose colour `appColor_` holds; none before the first sampling.
    std::optional<std::optional<std::string>> sampledFor_;
    std::optional<KeyColor> appColor_;
    MainIconButton* button_;
    KeyColorDot* dot_;
    AnchoredPopup* popover_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
