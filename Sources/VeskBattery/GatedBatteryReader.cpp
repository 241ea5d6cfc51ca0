/*
 * Puts the channel gate around another reader: a device that is not the receiver fails at once,
 * and for the receiver the gate is acquired, the base reader asked, the gate released and the
 * answer handed on. The callbacks hold the gate and the base reader themselves, so a read under
 * way does not need this object.
 */
#include "VeskBattery/GatedBatteryReader.hpp"

#include "VeskLighting/Channel/LightingChannelGate.hpp"
#include "VeskLighting/Channel/LightingReceiver.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"

namespace kestrune {

GatedBatteryReader::GatedBatteryReader(std::shared_ptr<const BatteryReader> base,
                                       std::shared_ptr<LightingChannelGate> gate)
    : base_(std::move(base))
    , gate_(std::move(gate)) {}

void GatedBatteryReader::readBattery(const DeviceIdentity& device, Done done) const {
    if (!LightingReceiver::isReceiver(device.vendorID, device.productID)) {
        done(std::unexpected(LightingFailure(LightingSessionError{})));
        return;
    }
    gate_->acquire(LightingChannelGate::waitLimit,
                   [gate = gate_, base = base_, device, done = std::move(done)](auto granted) mutable {
                       if (!granted) {
                           // Nothing was acquired, so nothing is released on this path.
                           done(std::unexpected(std::move(granted.error())));
                           return;
                       }
                       base->readBattery(device, [gate, done = std::move(done)](Result result) mutable {
                           // Released before done runs, so that whatever done starts next does not
                           // find the channel still held by this read.
                           gate->release();
                           done(std::move(result));
                       });
                   });
}

} // namespace kestrune
