#pragma once

#include "VeskUI/Device/DeviceListing.hpp"

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace kestrune {

class AppStore;

// Tells the services that device detection is wanted exactly while the screen that asks for a key
// press is on screen, in a window the user can see (shown, not minimised, exposed), of the active
// application, and that it is not wanted the moment any of these ends; then the device detected
// so far is forgotten. A window fully covered by others counts as visible, since the desktop does
// not say so. Lives as long as the screen it watches.
class DeviceDetectionListener final : public QObject {
    Q_OBJECT

public:
    // The store outlives the screen.
    DeviceDetectionListener(QWidget* step, AppStore& store);

    const DeviceDetectionConditions& conditions() const { return conditions_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow();
    bool isWindowShowing() const;
    void change(DeviceDetectionConditions next);
    void tellServices(bool wanted);

    QWidget* step_;
    AppStore& store_;
    DeviceDetectionConditions conditions_;
    QPointer<QWidget> window_;
    QPointer<QWindow> handle_;
};

} // namespace kestrune
