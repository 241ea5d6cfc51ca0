/*
 * Turns each choice about the keyboard into a function from the current configuration to the next
 * one and hands it to the configuration access, while battery and status requests go to the
 * application's services.
 */
#include "VeskUI/Device/DeviceStore.hpp"

#include "VeskRules/Configuration/ConfigurationRoutines.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskUI/Services/AppServices.hpp"

namespace kestrune {

DeviceStore::DeviceStore(ConfigurationAccess configuration,
                         Observable<std::optional<ActiveDevice>>& lastActiveDevice,
                         const Observable<KeyboardBatteryStatus>& battery, AppServices& services)
    : configuration_(std::move(configuration))
    , lastActiveDevice_(lastActiveDevice)
    , battery_(battery)
    , services_(services) {}

std::optional<std::chrono::nanoseconds> DeviceStore::refreshBattery() {
    return services_.refreshBattery();
}

void DeviceStore::setDeviceNickname(const std::optional<std::string>& nickname) {
    configuration_.apply(
        [&](const Configuration& current) { return settingDeviceNickname(current, nickname); });
}

void DeviceStore::learnUsage(HIDUsage usage, PhysicalInput input) {
    // The function captures the arguments by reference, so it can be used only while this call
    // lasts.
    configuration_.apply([&](const Configuration& current) { return settingUsage(current, usage, input); });
}

void DeviceStore::chooseDevice(const DeviceSummary& device) {
    // The change is handed over before the status is asked for; the other way round, the request
    // would go out with the previous device still configured.
    configuration_.apply(
        [&](const Configuration& current) { return settingDevice(current, device.identity()); });
    services_.refreshStatus();
}

} // namespace kestrune
