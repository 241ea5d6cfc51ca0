#pragma once

// Whether a device's properties satisfy one matching dictionary, as the HID service decides it: every
// key must hold the given number, and the usage keys match any of the device's declared usages (its
// usage pairs and its primary usage). Shared by every `HidSystem`, so they all match alike.

#include "Platform/Hid/HidManager.hpp"
#include "Platform/Hid/HidProperty.hpp"

namespace kestrune {

bool matchesCriteria(const HidProperties& properties, const HidMatchingCriteria& criteria);

} // namespace kestrune
