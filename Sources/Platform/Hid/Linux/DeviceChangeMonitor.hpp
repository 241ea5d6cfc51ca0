#pragma once

// Word that HID interfaces or their event nodes came or went. It says only that something changed:
// the system reads the tree again and works out what, so that a missed or merged notice loses
// nothing. The real monitor (`UdevDeviceChangeMonitor`) listens to udev, which announces a node
// only once its rules (and so its permissions) are applied.

namespace kestrune {

class DeviceChangeMonitor {
public:
    virtual ~DeviceChangeMonitor() = default;

    // Readable when notices wait; for the input thread's poll.
    virtual int pollDescriptor() const = 0;
    // Reads every waiting notice; true when any of them concerned HID interfaces or input nodes.
    virtual bool drain() = 0;
};

} // namespace kestrune
