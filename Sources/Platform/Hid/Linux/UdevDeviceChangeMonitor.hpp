#pragma once

// Change notices from udev for the `hid` and `input` subsystems.

#include "Platform/Hid/Linux/DeviceChangeMonitor.hpp"

#include <expected>
#include <memory>
#include <string>

struct udev;
struct udev_monitor;

namespace kestrune {

class UdevDeviceChangeMonitor final : public DeviceChangeMonitor {
public:
    // Fails with a sentence for the log when udev cannot be listened to.
    static std::expected<std::unique_ptr<UdevDeviceChangeMonitor>, std::string> create();
    ~UdevDeviceChangeMonitor() override;

    UdevDeviceChangeMonitor(const UdevDeviceChangeMonitor&) = delete;
    UdevDeviceChangeMonitor& operator=(const UdevDeviceChangeMonitor&) = delete;

    int pollDescriptor() const override;
    bool drain() override;

private:
    UdevDeviceChangeMonitor(udev* context, udev_monitor* monitor)
        : context_(context)
        , monitor_(monitor) {}

    udev* context_;
    udev_monitor* monitor_;
};

} // namespace kestrune
