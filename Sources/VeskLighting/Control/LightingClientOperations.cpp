/*
 * Forwards each lighting operation to the client held here and hands its result back unchanged,
 * with no retry or state of its own. Only retire() goes past the client, to its transport.
 */
#include "VeskLighting/Control/LightingClientOperations.hpp"

#include "VeskLighting/Block/PendingLightingChanges.hpp"

namespace kestrune {

LightingOperations::Result<LightingWriteResult>
LightingClientOperations::apply(const PendingLightingChanges& changes) const {
    return client_.apply(changes);
}

LightingOperations::Result<KeyPaintResult>
LightingClientOperations::paintKeys(const std::map<KeyLED, LEDColor>& colors, OtherKeysPolicy others,
                                    std::optional<Brightness> brightness) const {
    return client_.paintKeys(colors, others, brightness);
}

LightingOperations::Result<KeyResetResult> LightingClientOperations::resetKeyColors() const {
    return client_.resetKeyColors();
}

LightingOperations::Result<LightingReadout> LightingClientOperations::readLighting() const {
    return client_.readLighting();
}

LightingOperations::Result<KeyColorTable> LightingClientOperations::readKeyColors() const {
    return client_.readKeyColors();
}

LightingOperations::Result<BatteryStatus> LightingClientOperations::readBattery() const {
    return client_.readBatteryStatus();
}

void LightingClientOperations::retire() const {
    // Closing is an optional ability of a transport. The cast gives null for one without it, and
    // also for a null transport, and then nothing happens.
    if (auto* closing = dynamic_cast<LightingTransportClosing*>(client_.transport().get())) {
        closing->close();
    }
}

} // namespace kestrune
