#include "VeskDevice/HIDDeviceCatalog.hpp"

#include "VeskDevice/HIDDeviceMerger.hpp"
#include "VeskDevice/HIDDeviceProperties.hpp"

namespace kestrune::HIDDeviceCatalog {

std::vector<HIDDeviceInfo> connectedDevices(HidSystem& system) {
    // A manager that is neither opened nor scheduled only lists; it goes when the call ends.
    const std::unique_ptr<HidManager> manager = system.createManager();
    manager->matchAllDevices();
    std::vector<HIDInterfaceRecord> records;
    for (const auto& device : manager->copyDevices()) {
        records.push_back(HIDDeviceProperties::record(*device));
    }
    return HIDDeviceMerger::merge(records);
}

} // namespace kestrune::HIDDeviceCatalog
