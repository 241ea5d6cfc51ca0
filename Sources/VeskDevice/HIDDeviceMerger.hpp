#pragma once

// Interfaces into devices: the interfaces of one vendor and product are one device, with the names,
// transport and usages of all of them merged, whatever order they were listed in.

#include "VeskDevice/HIDDeviceInfo.hpp"
#include "VeskDevice/HIDInterfaceRecord.hpp"

#include <vector>

namespace kestrune::HIDDeviceMerger {

// Sorted by product name in the user's language, ignoring case; equal names by vendor ID, then
// product ID.
std::vector<HIDDeviceInfo> merge(const std::vector<HIDInterfaceRecord>& records);

} // namespace kestrune::HIDDeviceMerger
