/*
 * Translates a monitor's scope into the property values that the HID manager matches devices
 * against. A device scope gives one dictionary holding both IDs.
 */
#include "VeskDevice/HIDMatching.hpp"

#include <string>

namespace kestrune::HIDMatching {

std::vector<HidMatchingCriteria> criteria(const HIDMonitor::Scope& scope) {
    if (const DeviceIdentity* identity = scope.identity()) {
        return {{{std::string(hid_key::vendorID), identity->vendorID},
                 {std::string(hid_key::productID), identity->productID}}};
    }
    // Two dictionaries, since a device needs to declare only one of these usages.
    return {
        {{std::string(hid_key::deviceUsagePage), 0x01}, {std::string(hid_key::deviceUsage), 0x06}},
        {{std::string(hid_key::deviceUsagePage), 0x0C}, {std::string(hid_key::deviceUsage), 0x01}},
    };
}

} // namespace kestrune::HIDMatching
