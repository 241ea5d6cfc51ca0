#pragma once

// A HID manager: a set of matching criteria over the machine's HID devices, the devices that match
// them now, and callbacks for values, arrivals and removals. Callbacks run on the executor the
// manager is scheduled on, and only while it is scheduled; registering an empty callback removes
// the one that was there. A scheduled manager also reports the devices that already match as
// arrivals, as the service does when it starts watching.

#include "Platform/Hid/HidDevice.hpp"
#include "Platform/Hid/HidReturn.hpp"
#include "Platform/Hid/HidValue.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kestrune {

class Executor;

// One matching dictionary: a device matches when each of its keys holds the given number (usage
// keys match any of the device's usage pairs).
using HidMatchingCriteria = std::map<std::string, std::int64_t, std::less<>>;

class HidManager {
public:
    using ValueCallback = std::function<void(const HidValue&)>;
    using DeviceCallback = std::function<void(const std::shared_ptr<HidDevice>&)>;

    virtual ~HidManager() = default;

    // Devices that match any of the dictionaries; an empty list matches nothing.
    virtual void setDeviceMatching(std::vector<HidMatchingCriteria> criteria) = 0;
    // Every HID device of the machine.
    virtual void matchAllDevices() = 0;

    virtual void setInputValueCallback(ValueCallback callback) = 0;
    virtual void setDeviceMatchingCallback(DeviceCallback callback) = 0;
    virtual void setDeviceRemovalCallback(DeviceCallback callback) = 0;

    // The executor stands in for the run loop: the executor must outlive the scheduling.
    virtual void schedule(Executor& executor) = 0;
    virtual void unschedule() = 0;

    // The devices that match now, in the service's order.
    virtual std::vector<std::shared_ptr<HidDevice>> copyDevices() const = 0;

    // Opens every matched device without seizing it.
    virtual HidReturn open() = 0;
    virtual void close() = 0;
};

} // namespace kestrune
