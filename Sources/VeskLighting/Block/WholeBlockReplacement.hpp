#pragma once

#include "VeskLighting/Block/LEDSettingsBlock.hpp"
#include "VeskLighting/Channel/LightingDeviceID.hpp"

#include <expected>
#include <optional>
#include <string>

namespace kestrune {

// Whether a saved snapshot may replace the keyboard's whole lighting block.
struct WholeBlockReplacement {
    LightingDeviceID target;
    std::optional<LightingDeviceID> snapshotDevice; // absent when the snapshot recorded none

    // Nothing when the replacement is allowed; otherwise the Portuguese reason of the first check
    // that fails, which the lighting client reports as a refused whole-block replacement.
    std::expected<void, std::string> validate(const LEDSettingsBlock& snapshot) const;

    bool operator==(const WholeBlockReplacement&) const = default;
};

} // namespace kestrune
