#pragma once

#include "VeskLighting/Channel/LightingDeviceID.hpp"

#include <cstdint>
#include <optional>

namespace kestrune {

// The one device that speaks the lighting protocol: the keyboard's 2.4G USB receiver. Over the
// cable or Bluetooth the lighting is out of reach.
struct LightingReceiver {
    static constexpr int vendorID = 0x3554;
    static constexpr int productID = 0xFA09;

    // Wide enough for a configured identity's identifiers, which are not range-checked.
    static constexpr bool isReceiver(std::int64_t vendor, std::int64_t product) {
        return vendor == vendorID && product == productID;
    }
    static constexpr bool isReceiver(const std::optional<LightingDeviceID>& device) {
        return device && isReceiver(device->vendorID, device->productID);
    }
};

} // namespace kestrune
