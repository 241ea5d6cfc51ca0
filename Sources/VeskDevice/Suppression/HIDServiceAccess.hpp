#pragma once

// The HID services of one keyboard and their key mapping: what the key suppressor reads and writes.
// `SystemHIDServiceAccess` finds them among the machine's event-system services.

#include "Platform/Hid/HidEventServices.hpp"
#include "VeskDevice/KeySuppressionError.hpp"
#include "VeskDevice/Suppression/UserKeyMapping.hpp"

#include <cstdint>
#include <expected>
#include <memory>
#include <vector>

namespace kestrune {

class HIDServiceHandle {
public:
    virtual ~HIDServiceHandle() = default;

    virtual std::uint64_t registryID() const = 0;
    virtual std::vector<UserKeyMappingEntry> currentKeyMapping() const = 0;
    virtual std::expected<void, KeySuppressionError>
    setKeyMapping(const std::vector<UserKeyMappingEntry>& entries) = 0;
};

class HIDServiceAccessing {
public:
    virtual ~HIDServiceAccessing() = default;

    // By registry ID ascending; empty when the keyboard is not connected.
    virtual std::vector<std::shared_ptr<HIDServiceHandle>> services(std::int64_t vendorID,
                                                                    std::int64_t productID) = 0;
};

class SystemHIDServiceAccess final : public HIDServiceAccessing {
public:
    // `system` must outlive the access and its handles.
    explicit SystemHIDServiceAccess(HidEventServices& system)
        : system_(system) {}

    std::vector<std::shared_ptr<HIDServiceHandle>> services(std::int64_t vendorID,
                                                            std::int64_t productID) override;

    // "The HID service 0x<registry ID> refused the UserKeyMapping property."
    static std::string refusalMessage(std::uint64_t registryID);
    // When another program holds the service's device exclusively.
    static std::string heldElsewhereMessage(std::uint64_t registryID);

private:
    HidEventServices& system_;
};

} // namespace kestrune
