#pragma once

// The keyboard the configuration is for: which device it is, its nickname, and the usages learnt
// from it. Each is one change of the configuration; setting the stored value saves nothing. Main
// loop only.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/HIDUsage.hpp"
#include "VeskUI/Services/ConfigurationAccess.hpp"

#include <optional>
#include <string>

namespace kestrune {

class AppServices;
struct DeviceSummary;

class DeviceStore {
public:
    DeviceStore(ConfigurationAccess configuration, AppServices& services);
    DeviceStore(const DeviceStore&) = delete;
    DeviceStore& operator=(const DeviceStore&) = delete;

    const Observable<Configuration>& configuration() const { return configuration_.configuration; }

    // The normalised nickname, or none.
    void setDeviceNickname(const std::optional<std::string>& nickname);
    // The usage the input sends, as learnt from the keyboard.
    void learnUsage(HIDUsage usage, PhysicalInput input);
    // Makes the device the configured keyboard, then asks for a fresh status either way.
    void chooseDevice(const DeviceSummary& device);

private:
    ConfigurationAccess configuration_;
    AppServices& services_;
};

} // namespace kestrune
