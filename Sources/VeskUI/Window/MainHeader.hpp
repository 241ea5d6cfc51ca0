#pragma once

// The strip at the top of the main window: the status card with the keyboard's name, its battery
// and the pause switch, and the button that moves between the keyboard and the other areas.

#include "Platform/Values/Observable.hpp"
#include "VeskRuntime/AppStatus.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Device/DeviceNameEditor.hpp"

#include <QWidget>
#include <functional>

class QHBoxLayout;

namespace kestrune {

class AppStore;
class BatteryBadge;
class DeviceNameField;
class MainModel;
class StatusLamp;

// Pauses and resumes, and says whether the application is working; as wide as the wider of the
// phrases before and after a click, so that it never jumps.
class PauseSwitch final : public ControlButton {
    Q_OBJECT

public:
    PauseSwitch(AppStatus status, std::function<void()> action, QWidget* parent = nullptr);
    void setStatus(const AppStatus& status);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void present();

    AppStatus status_;
    StatusLamp* lamp_ = nullptr;
};

// The keyboard's name, its battery while there is a reading, and the pause switch, on a capsule
// that keeps its own size.
class HeaderStatusCard final : public QWidget {
    Q_OBJECT

public:
    // The store outlives the card.
    HeaderStatusCard(AppStore& store, DeviceNameEditor nameEditor, QWidget* parent = nullptr);
    DeviceNameField* nameField() const { return nameField_; }
    // None while there is no reading.
    BatteryBadge* batteryBadge() const { return badge_; }
    PauseSwitch* pauseSwitch() const { return pause_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showBattery();

    AppStore& store_;
    QHBoxLayout* nameRow_;
    DeviceNameField* nameField_;
    BatteryBadge* badge_ = nullptr;
    PauseSwitch* pause_;
    Subscription batteryChanges_;
    Subscription statusChanges_;
};

class MainHeader final : public QWidget {
    Q_OBJECT

public:
    static constexpr int height = 52;

    // The store and the model outlive the header.
    MainHeader(AppStore& store, MainModel& model, DeviceNameEditor nameEditor, QWidget* parent = nullptr);
    HeaderStatusCard* statusCard() const { return card_; }
    // The gear in the keyboard area, the way back to it elsewhere.
    QAbstractButton* areaButton() const { return areaButton_; }

private:
    void showAreaButton();

    AppStore& store_;
    QHBoxLayout* row_;
    HeaderStatusCard* card_;
    QAbstractButton* areaButton_ = nullptr;
    Subscription areaChanges_;
};

} // namespace kestrune
