/*
 * Gives the key suppressor access to the event-system services of one keyboard. Services are
 * picked by vendor and product id, wrapped in handles and returned in a fixed order. A handle
 * reads and writes the mapping as a property of its service, and turns the system's answer to a
 * write into a KeySuppressionError.
 */
#include "VeskDevice/Suppression/HIDServiceAccess.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace kestrune {

namespace {

class SystemHIDService final : public HIDServiceHandle {
public:
    explicit SystemHIDService(std::shared_ptr<HidEventService> service)
        : service_(std::move(service)) {}

    std::uint64_t registryID() const override { return service_->registryID(); }

    std::vector<UserKeyMappingEntry> currentKeyMapping() const override {
        const auto property = service_->property(UserKeyMapping::propertyKey);
        // A service without the property passes null, so the decoding also covers a mapping that
        // was never set.
        return UserKeyMapping::entries(property ? &*property : nullptr);
    }

    std::expected<void, KeySuppressionError>
    setKeyMapping(const std::vector<UserKeyMappingEntry>& entries) override {
        const HidReturn answer =
            service_->setProperty(UserKeyMapping::propertyKey, UserKeyMapping::propertyValue(entries));
        if (answer == hid_return::exclusiveAccess) {
            return std::unexpected(KeySuppressionError::failed(
                SystemHIDServiceAccess::heldElsewhereMessage(service_->registryID())));
        }
        // Kept apart from a refusal: here the keyboard took the change and only storing it failed,
        // which callers can tell by the error's kind.
        if (answer == hid_return::ioError) {
            return std::unexpected(KeySuppressionError::notStored(
                SystemHIDServiceAccess::refusalMessage(service_->registryID()) +
                " (its mapping could not be written)"));
        }
        // Catches the remaining answers, so a write counts as done only on an explicit success.
        if (answer != hid_return::success) {
            return std::unexpected(
                KeySuppressionError::failed(SystemHIDServiceAccess::refusalMessage(service_->registryID())));
        }
        return {};
    }

private:
    std::shared_ptr<HidEventService> service_;
};

// A property that is absent or not a number counts as no match, so such a service is passed over.
bool holds(const HidEventService& service, std::string_view key, std::int64_t value) {
    const auto property = service.property(key);
    return property && property->number() != nullptr && *property->number() == value;
}

} // namespace

std::vector<std::shared_ptr<HIDServiceHandle>> SystemHIDServiceAccess::services(std::int64_t vendorID,
                                                                                std::int64_t productID) {
    std::vector<std::shared_ptr<HIDServiceHandle>> handles;
    for (auto& service : system_.copyServices()) {
        if (holds(*service, hid_key::vendorID, vendorID) && holds(*service, hid_key::productID, productID)) {
            // Moved only after both ids have been compared, as the service pointer is empty from
            // here on.
            handles.push_back(std::make_shared<SystemHIDService>(std::move(service)));
        }
    }
    // The order in which the system lists services is not relied on; sorting keeps plans, writes
    // and rollbacks in the same order from call to call.
    std::ranges::stable_sort(handles, {}, [](const auto& handle) { return handle->registryID(); });
    return handles;
}

std::string SystemHIDServiceAccess::heldElsewhereMessage(std::uint64_t registryID) {
    // The id is written in hexadecimal, so 255 appears as 0xff.
    return fmt::format("The HID service 0x{:x} is held exclusively by another program.", registryID);
}

std::string SystemHIDServiceAccess::refusalMessage(std::uint64_t registryID) {
    return fmt::format("The HID service 0x{:x} refused the UserKeyMapping property.", registryID);
}

} // namespace kestrune
