#pragma once

// The HID devices connected to the machine, one entry per device rather than per interface. Keeps
// nothing between calls and opens no device.

#include "Platform/Hid/HidSystem.hpp"
#include "VeskDevice/HIDDeviceInfo.hpp"

#include <vector>

namespace kestrune::HIDDeviceCatalog {

// Sorted as `HIDDeviceMerger::merge` sorts; empty when the service lists nothing.
std::vector<HIDDeviceInfo> connectedDevices(HidSystem& system);

} // namespace kestrune::HIDDeviceCatalog
