#pragma once

// One HID device object: one interface of a physical device. Its identity is the object itself, so
// readers keep `HidDevice` pointers as keys; its description is its property bag.

#include "Platform/Hid/HidProperty.hpp"
#include "Platform/Hid/HidReturn.hpp"

#include <string_view>

namespace kestrune {

class HidDevice {
public:
    virtual ~HidDevice() = default;

    // The property of that key, or null when the device has none.
    virtual const HidProperty* property(std::string_view key) const = 0;

    // Opens the device by itself, without seizing it.
    virtual HidReturn open() = 0;
    // Harmless on a device that is not open.
    virtual void close() = 0;
};

} // namespace kestrune
