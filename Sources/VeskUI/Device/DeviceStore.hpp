#pragma once

// The keyboard the configuration is for: which device it is, its nickname, and the usages learnt
// from it. Each is one change of the configuration; setting the stored value saves nothing. Also
// the running application's device seen typing while device detection runs and the keyboard's
// battery as last read. Main loop only.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/Battery/BatteryReading.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/HIDUsage.hpp"
#include "VeskRuntime/AppStatus.hpp"
#include "VeskUI/Services/ConfigurationAccess.hpp"

#include <chrono>
#include <optional>
#include <string>

namespace kestrune {

class AppServices;
struct DeviceSummary;

class DeviceStore {
public:
    // Everything given outlives the store.
    DeviceStore(ConfigurationAccess configuration, Observable<std::optional<ActiveDevice>>& lastActiveDevice,
                const Observable<KeyboardBatteryStatus>& battery, AppServices& services);
    DeviceStore(const DeviceStore&) = delete;
    DeviceStore& operator=(const DeviceStore&) = delete;

    const Observable<Configuration>& configuration() const { return configuration_.configuration; }
    AppServices& services() const { return services_; }

    // The device that last produced input while device detection runs.
    const Observable<std::optional<ActiveDevice>>& lastActiveDevice() const { return lastActiveDevice_; }
    void noteActivity(const ActiveDevice& device) { lastActiveDevice_.set(device); }
    void forgetActiveDevice() { lastActiveDevice_.set(std::nullopt); }

    // The battery as the keyboard's monitor last read it.
    const Observable<KeyboardBatteryStatus>& battery() const { return battery_; }
    // The reading arrives later, through `battery`; none is asked for within a while of the last
    // try, and then how long until one may be is given.
    std::optional<std::chrono::nanoseconds> refreshBattery();

    // The normalised nickname, or none.
    void setDeviceNickname(const std::optional<std::string>& nickname);
    // The usage the input sends, as learnt from the keyboard.
    void learnUsage(HIDUsage usage, PhysicalInput input);
    // Makes the device the configured keyboard, then asks for a fresh status either way.
    void chooseDevice(const DeviceSummary& device);

private:
    ConfigurationAccess configuration_;
    Observable<std::optional<ActiveDevice>>& lastActiveDevice_;
    const Observable<KeyboardBatteryStatus>& battery_;
    AppServices& services_;
};

} // namespace kestrune
