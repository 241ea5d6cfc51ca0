#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestrune {

// The keyboard the application serves, by USB vendor and product identifier and product name.
// The range is not enforced here; `firstProblem()` is the check.
struct DeviceIdentity {
    std::int64_t vendorID = 0;
    std::int64_t productID = 0;
    std::string name;

    // A sentence for the user when either identifier lies outside 0 to 65535.
    std::optional<std::string> firstProblem() const;

    bool operator==(const DeviceIdentity&) const = default;
};

} // namespace kestrune
