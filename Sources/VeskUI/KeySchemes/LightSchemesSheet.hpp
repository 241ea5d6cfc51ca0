#pragma once

// "Ao longo do dia": the lights panel's sheet of colour schemes and time bands, with the switch of
// time bands and a close button above a short explanation and the schemes card. Whoever shows it
// (the saved styles row's "Mais" menu) opens it window-modal and closes it in `onClose`, which the
// close button, Escape and the window's close button all call.

#include "VeskUI/Observable.hpp"

#include <QDialog>
#include <functional>
#include <vector>

namespace kestrune {

class AppStore;
class KeyLightSchemesCard;
class LightsWearToggle;
class MainIconButton;

class LightSchemesSheet final : public QDialog {
public:
    LightSchemesSheet(AppStore& store, std::function<void()> onClose, QWidget* parent = nullptr);
    // Opens the sheet over the window of `over`; it goes away when it is closed. The sheet shown.
    static LightSchemesSheet* present(AppStore& store, QWidget* over);

    LightsWearToggle* schedulingSwitch() const { return switch_; }
    MainIconButton* closeButton() const { return close_; }
    KeyLightSchemesCard* card() const { return card_; }

    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onClose_;
    LightsWearToggle* switch_;
    MainIconButton* close_;
    KeyLightSchemesCard* card_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
