#pragma once

#include "VeskUI/Device/DeviceListing.hpp"

#include <QObject>

class QWidget;

namespace kestrune {

class DeviceStore;
class WidgetSight;

// Tells the services that device detection is wanted exactly while the screen that asks for a key
// press is on screen, in a window the user can see (`WidgetSight`: shown, neither minimised, nor
// left unexposed, nor covered whole by others), of the active application, and that it is not
// wanted the moment any of these ends; then the device detected so far is forgotten. Lives as long
// as the screen it watches.
class DeviceDetectionListener final : public QObject {
    Q_OBJECT

public:
    // The device's store outlives the screen.
    DeviceDetectionListener(QWidget* step, DeviceStore& store);

    const DeviceDetectionConditions& conditions() const { return conditions_; }

signals:
    // The services were told; after false the device detected so far is forgotten already.
    void told(bool wanted);

private:
    void followSight();
    void change(DeviceDetectionConditions next);
    void tellServices(bool wanted);

    DeviceStore& store_;
    WidgetSight* sight_;
    DeviceDetectionConditions conditions_;
};

} // namespace kestrune
