#pragma once

// What a per-key write did: the table write with its read-back, a paint (table and mode), and a
// return to the snapshot (lighting settings and table).

#include "VeskLighting/Client/LightingResults.hpp"
#include "VeskLighting/Keys/KeyColorTable.hpp"

#include <optional>
#include <vector>

namespace kestrune {

// A table read back is judged like a block read back: its offsets run over the 378 table bytes.
using KeyColorVerification = LightingVerification;

struct KeyTableWrite {
    KeyColorTable before;
    std::optional<KeyColorTable> sent;
    std::vector<int> attemptsPerPacket;
    std::optional<KeyColorVerification> verification;
    // The table read for the verification; none when nothing was sent or the read failed.
    std::optional<KeyColorTable> readBack;

    bool wasUnchanged() const { return !sent; }
    int resends() const;
    // The LEDs whose colour the write changed, ascending.
    std::vector<KeyLED> changedLEDs() const;

    bool operator==(const KeyTableWrite&) const = default;
};

struct KeyPaintResult {
    KeyTableWrite table;
    LightingWriteResult mode;
    std::optional<SnapshotSaveOutcome> tableSnapshot;
    std::optional<SnapshotSaveOutcome> blockSnapshot;

    bool wasUnchanged() const { return table.wasUnchanged() && mode.wasUnchanged(); }
    bool isConfirmed() const;

    bool operator==(const KeyPaintResult&) const = default;
};

struct KeyResetResult {
    LightingWriteResult effect;
    KeyTableWrite table;

    bool wasUnchanged() const { return effect.wasUnchanged() && table.wasUnchanged(); }
    bool isConfirmed() const;

    bool operator==(const KeyResetResult&) const = default;
};

} // namespace kestrune
