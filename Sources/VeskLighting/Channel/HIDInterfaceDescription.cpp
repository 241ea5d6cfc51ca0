/*
 * Picks which of a device's HID interfaces to open for the lighting channel. Candidates are
 * narrowed by IDs, then by usage page, and finally ordered by location.
 */
#include "VeskLighting/Channel/HIDInterfaceDescription.hpp"

#include <algorithm>

namespace kestrune {

bool HIDInterfaceDescription::hasVendorChannel() const {
    return std::ranges::any_of(usages,
                               [](const Usage& u) { return u.page == VendorInterfaceSelector::usagePage; });
}

std::expected<std::size_t, LightingTransportError>
VendorInterfaceSelector::choose(const std::vector<HIDInterfaceDescription>& interfaces, int vendorID,
                                int productID) {
    // Positions are kept instead of copies because the caller uses the result as an index into its
    // own list.
    std::vector<std::size_t> matching;
    for (std::size_t position = 0; position < interfaces.size(); ++position) {
        if (interfaces[position].vendorID == vendorID && interfaces[position].productID == productID) {
            matching.push_back(position);
        }
    }
    if (matching.empty()) {
        return std::unexpected(LightingTransportError::DeviceNotFound{vendorID, productID});
    }
    // Filtering in a second pass lets the caller tell an absent device from one that lacks the
    // vendor page.
    std::erase_if(matching, [&](std::size_t position) { return !interfaces[position].hasVendorChannel(); });
    if (matching.empty()) {
        return std::unexpected(LightingTransportError::VendorInterfaceMissing{vendorID, productID});
    }
    // Positions are ascending already, so a stable order by location keeps the earlier among equals.
    std::ranges::stable_sort(matching, [&](std::size_t a, std::size_t b) {
        // A missing location never sorts before another, so it ends up last: locations 3, none, 1
        // give positions 2, 0, 1, and 2 is chosen.
        const auto& la = interfaces[a].locationID;
        const auto& lb = interfaces[b].locationID;
        return la.has_value() && (!lb.has_value() || *la < *lb);
    });
    return matching.front();
}

} // namespace kestrune
