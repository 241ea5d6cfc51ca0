#pragma once

// "Ao longo do dia": the switch of the colour schedules, what they do to the keyboard's memory, and
// the card of the colour schemes with their weekly time bands. The close button, Escape and the
// window's own close all end in `onClose`, once.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Design/Views/WindowSheet.hpp"
#include "VeskUI/Lights/MyStyleHosts.hpp"

#include <functional>
#include <vector>

namespace kestrune {

class LightsWearToggle;
class MainIconButton;

class LightSchemesSheet final : public WindowSheet {
    Q_OBJECT

public:
    static constexpr QSize sheetSize{820, 540};

    LightSchemesSheet(KeyLightsStore& keyLights, const MyStyleHosts::SchemesCard& schemesCard,
                      std::function<void()> onClose, QWidget* parent = nullptr);
    LightsWearToggle* schedulingToggle() const { return toggle_; }
    MainIconButton* closeButton() const { return close_; }
    // None without a card to hold.
    QWidget* card() const { return card_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LightsWearToggle* toggle_;
    MainIconButton* close_;
    QWidget* card_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
