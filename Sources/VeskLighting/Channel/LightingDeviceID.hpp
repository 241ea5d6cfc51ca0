#pragma once

namespace kestrune {

// The device a lighting snapshot belongs to, by its USB identifiers.
struct LightingDeviceID {
    int vendorID = 0;
    int productID = 0;

    bool operator==(const LightingDeviceID&) const = default;
};

} // namespace kestrune
