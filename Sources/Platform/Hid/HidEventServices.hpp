#pragma once

// The machine's HID event-system services: the per-interface services through which the system
// turns HID input into events, each with its registry ID and properties, some of which can be
// written (the key mapping). Implementations: the simulated key mapping (DeviceSimulator), and on
// Linux the grab of the receiver's event nodes with a virtual device that forwards what is not taken.

#include "Platform/Hid/HidProperty.hpp"
#include "Platform/Hid/HidReturn.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrune {

class HidEventService {
public:
    virtual ~HidEventService() = default;

    virtual std::uint64_t registryID() const = 0;
    // The property as the service holds it now; none when it has none.
    virtual std::optional<HidProperty> property(std::string_view key) const = 0;
    // `hid_return::exclusiveAccess` when another program holds the device; any other failure when the
    // service refuses the value.
    virtual HidReturn setProperty(std::string_view key, const HidProperty& value) = 0;
};

class HidEventServices {
public:
    virtual ~HidEventServices() = default;

    // Every service of the machine, in the system's order.
    virtual std::vector<std::shared_ptr<HidEventService>> copyServices() = 0;
};

} // namespace kestrune
