/*
 * Subscribes to udev's events for two subsystems and reports only that something changed, not
 * what. The factory builds the context and the monitor and hands both to the object, which
 * releases them; a caller can wait on pollDescriptor and call drain once it is readable.
 */
#include "Platform/Hid/Linux/UdevDeviceChangeMonitor.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <libudev.h>

namespace kestrune {

std::expected<std::unique_ptr<UdevDeviceChangeMonitor>, std::string> UdevDeviceChangeMonitor::create() {
    udev* context = udev_new();
    if (context == nullptr) {
        return std::unexpected(fmt::format("udev is not available: {}", std::strerror(errno)));
    }
    // The "udev" source sends events after udev has run its rules, unlike the raw "kernel" one.
    udev_monitor* monitor = udev_monitor_new_from_netlink(context, "udev");
    if (monitor == nullptr) {
        // Saved first, since udev_unref may change errno.
        const int error = errno;
        udev_unref(context);
        return std::unexpected(
            fmt::format("udev's device events cannot be received: {}", std::strerror(error)));
    }
    // The filters are installed when receiving is enabled, so they come before it.
    udev_monitor_filter_add_match_subsystem_devtype(monitor, "hid", nullptr);
    udev_monitor_filter_add_match_subsystem_devtype(monitor, "input", nullptr);
    if (const int status = udev_monitor_enable_receiving(monitor); status < 0) {
        udev_monitor_unref(monitor);
        udev_unref(context);
        return std::unexpected(
            fmt::format("udev's device events cannot be received: {}", std::strerror(-status)));
    }
    // The monitor's socket must not leak into spawned programs.
    const int descriptor = udev_monitor_get_fd(monitor);
    ::fcntl(descriptor, F_SETFD, ::fcntl(descriptor, F_GETFD) | FD_CLOEXEC);
    return std::unique_ptr<UdevDeviceChangeMonitor>(new UdevDeviceChangeMonitor(context, monitor));
}

UdevDeviceChangeMonitor::~UdevDeviceChangeMonitor() {
    udev_monitor_unref(monitor_);
    udev_unref(context_);
}

int UdevDeviceChangeMonitor::pollDescriptor() const {
    return udev_monitor_get_fd(monitor_);
}

bool UdevDeviceChangeMonitor::drain() {
    bool changed = false;
    // Empties the whole queue, as events left in it would keep the descriptor readable.
    while (udev_device* device = udev_monitor_receive_device(monitor_)) {
        changed = true;
        udev_device_unref(device);
    }
    return changed;
}

} // namespace kestrune
