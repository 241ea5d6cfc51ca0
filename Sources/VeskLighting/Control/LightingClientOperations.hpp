#pragma once

// The lighting controller's operations carried out by a lighting client.

#include "VeskLighting/Client/LightingClient.hpp"
#include "VeskLighting/Control/LightingOperations.hpp"

namespace kestrune {

class LightingClientOperations final : public LightingOperations {
public:
    explicit LightingClientOperations(LightingClient client)
        : client_(std::move(client)) {}

    const LightingClient& client() const { return client_; }

    Result<LightingWriteResult> apply(const PendingLightingChanges& changes) const override;
    Result<KeyPaintResult> paintKeys(const std::map<KeyLED, LEDColor>& colors, OtherKeysPolicy others,
                                     std::optional<Brightness> brightness) const override;
    Result<KeyResetResult> resetKeyColors() const override;
    Result<LightingReadout> readLighting() const override;
    Result<KeyColorTable> readKeyColors() const override;
    Result<BatteryStatus> readBattery() const override;
    // Closes the client's transport when it is one that closes.
    void retire() const override;

private:
    LightingClient client_;
};

} // namespace kestrune
