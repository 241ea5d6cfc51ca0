#pragma once

// The keyboard's lighting as the application first found it, and what a save of it did.

#include "VeskLighting/Block/LEDSettingsBlock.hpp"
#include "VeskLighting/Channel/LightingDeviceID.hpp"
#include "VeskLighting/Failures/LightingClientError.hpp"
#include "VeskLighting/Keys/KeyColorTable.hpp"

#include <chrono>
#include <expected>
#include <optional>

namespace kestrune {

// `saved` when this call wrote the file, else `keptExisting` with the time of the snapshot there.
class SnapshotSaveOutcome {
public:
    using Time = std::chrono::system_clock::time_point;

    static SnapshotSaveOutcome saved() { return SnapshotSaveOutcome(std::nullopt); }
    static SnapshotSaveOutcome keptExisting(Time savedAt) { return SnapshotSaveOutcome(savedAt); }

    bool wasSaved() const { return !keptSavedAt_; }
    // The time of the snapshot that was kept; none when this call saved.
    std::optional<Time> keptSavedAt() const { return keptSavedAt_; }

    bool operator==(const SnapshotSaveOutcome&) const = default;

private:
    explicit SnapshotSaveOutcome(std::optional<Time> kept)
        : keptSavedAt_(kept) {}

    std::optional<Time> keptSavedAt_;
};

struct LightingSnapshot {
    // Always a valid block with a known active effect.
    LEDSettingsBlock block;
    std::chrono::system_clock::time_point savedAt;
    std::optional<LightingDeviceID> device;
    // Absent until a table is saved, or when the stored one has the outdated length.
    std::optional<KeyColorTable> keyColors;
    std::optional<int> outdatedKeyColorsLength;

    // The key table, or why there is none to restore.
    std::expected<KeyColorTable, LightingClientError> requireKeyColors() const;

    bool operator==(const LightingSnapshot&) const = default;
};

} // namespace kestrune
