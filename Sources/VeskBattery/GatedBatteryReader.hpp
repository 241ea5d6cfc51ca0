#pragma once

// A battery reader that waits for the lighting channel first. The level travels over the same vendor
// channel of the receiver as the lighting, so a read that overlapped a lighting write would mix
// their reports: each read holds the channel gate, exactly as lighting writes do. Only the receiver
// has that channel; any other device is refused before the gate is touched.

#include "VeskBattery/BatteryReader.hpp"

#include <memory>

namespace kestrune {

class LightingChannelGate;

class GatedBatteryReader final : public BatteryReader {
public:
    GatedBatteryReader(std::shared_ptr<const BatteryReader> base, std::shared_ptr<LightingChannelGate> gate);

    // Waits at most the gate's limit for the channel; `base`'s answer, failures included, is passed on
    // unchanged, and the channel is given back as soon as it arrives.
    void readBattery(const DeviceIdentity& device, Done done) const override;

private:
    std::shared_ptr<const BatteryReader> base_;
    std::shared_ptr<LightingChannelGate> gate_;
};

} // namespace kestrune
