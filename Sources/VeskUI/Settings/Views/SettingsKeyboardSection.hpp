#pragma once

// The keyboard card of the settings: the configured keyboard with its connection and the menu of
// the devices connected now, the battery, the keyboard's own Windows mode, and whether the desktop
// swaps Alt and Win for it. While shown it lists the devices again every 2 s, and it asks about the
// swap again when it comes on screen, when the keyboard changes and when the application becomes
// active.

#include "VeskUI/Settings/SettingsAreaAccess.hpp"
#include "VeskUI/Settings/SettingsKeyboardContent.hpp"
#include "VeskUI/Settings/Views/SettingsCardPieces.hpp"

#include <QWidget>
#include <chrono>
#include <vector>

class QLabel;
class QMenu;

namespace kestrune {

class Clock;
class DeviceStore;
class Executor;
class Subscription;
class IconButton;
class MainModel;

// The row "Bateria": the last reading and how long ago it was taken, or why there is none, and a
// button that asks for a new one. While shown it words the age again every minute.
class SettingsBatteryRow final : public SettingsCardHost {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds refreshInterval{60};

    // Everything given outlives the row.
    SettingsBatteryRow(DeviceStore& device, Executor& mainLoop, const Clock& clock,
                       QWidget* parent = nullptr);
    const SettingsBatteryPresentation& presentation() const { return shown_; }
    IconButton* readButton() const { return read_; }

private:
    void render(bool always);

    DeviceStore& device_;
    Executor& mainLoop_;
    const Clock& clock_;
    SettingsBatteryPresentation shown_;
    IconButton* read_ = nullptr;
    // After a press too soon after the last try: when the keyboard may be read again.
    std::optional<std::chrono::system_clock::time_point> readableAgainAt_;
};

class SettingsKeyboardSection final : public SettingsCardHost {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds pollInterval{2};

    // The model outlives the card.
    SettingsKeyboardSection(SettingsAreaAccess area, MainModel& model, QWidget* parent = nullptr);

    // The devices of the last poll, in listing order, and the menu that offers them.
    const std::vector<DeviceSummary>& devices() const { return devices_; }
    QMenu* deviceMenu() const { return menu_; }
    IconButton* deviceMenuButton() const { return menuButton_; }
    // The connection badge; none without a keyboard.
    QWidget* connectionBadge() const { return connection_; }
    // The swap badge; none while the swap is unknown.
    QWidget* swapBadge() const { return swapBadge_; }
    const SettingsSwapPresentation& swapPresentation() const { return swap_; }
    const SettingsKeyboardRow& keyboardRow() const { return row_; }
    SettingsBatteryRow* batteryRow() const { return battery_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Shown {
        SettingsKeyboardRow row;
        bool isConnected;
        SettingsSwapPresentation swap;
        bool operator==(const Shown&) const = default;
    };

    void poll();
    void refreshModifierSwap();
    void render();
    void rebuildMenu();

    SettingsAreaAccess area_;
    MainModel& model_;
    std::vector<DeviceSummary> devices_;
    SettingsKeyboardRow row_;
    SettingsSwapPresentation swap_;
    std::optional<Shown> shown_;
    QMenu* menu_;
    IconButton* menuButton_ = nullptr;
    QWidget* connection_ = nullptr;
    QWidget* swapBadge_ = nullptr;
    SettingsBatteryRow* battery_ = nullptr;
};

} // namespace kestrune
