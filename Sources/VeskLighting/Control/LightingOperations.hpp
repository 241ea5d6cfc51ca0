#pragma once

// The blocking lighting operations the lighting controller runs on its worker, one at a time. The
// application's implementation is a lighting client over its transport (`LightingClientOperations`);
// tests script the answers.

#include "VeskLighting/Client/LightingResults.hpp"
#include "VeskLighting/Client/PerKeyResults.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskLighting/Keys/KeyColorPlan.hpp"
#include "VeskLighting/Keys/KeyColorTable.hpp"
#include "VeskLighting/State/BatteryStatus.hpp"

#include <expected>
#include <map>
#include <memory>
#include <optional>

namespace kestrune {

struct PendingLightingChanges;

class LightingOperations {
public:
    template <class T> using Result = std::expected<T, LightingFailure>;

    virtual ~LightingOperations() = default;

    // Checks the link, reads the block, applies the edits and writes the difference, saving the
    // first-seen snapshot; nothing is sent when the block is so already.
    virtual Result<LightingWriteResult> apply(const PendingLightingChanges& changes) const = 0;
    // Writes the per-key table and switches per-key mode on.
    virtual Result<KeyPaintResult> paintKeys(const std::map<KeyLED, LEDColor>& colors, OtherKeysPolicy others,
                                             std::optional<Brightness> brightness) const = 0;
    // Puts the snapshot's lighting block and table back.
    virtual Result<KeyResetResult> resetKeyColors() const = 0;

    // The link, the block and its state, without the battery.
    virtual Result<LightingReadout> readLighting() const = 0;
    // Checks the link, then reads the per-key table.
    virtual Result<KeyColorTable> readKeyColors() const = 0;
    // Reads the battery, with no link check first.
    virtual Result<BatteryStatus> readBattery() const = 0;

    // Gives up the channel these operations use, when it can be closed; called on the worker once
    // the controller has replaced them.
    virtual void retire() const = 0;
};

} // namespace kestrune
