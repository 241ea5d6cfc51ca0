#pragma once

// What a per-key write did: the table write with its read-back, a paint (table and mode), and a
// return to the snapshot (lighting settings and table).

#include "VeskLighting/KeyColorTable.hpp"
#include "VeskLighting/LightingResults.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrune {

class KeyColorVerification {
public:
    struct Differs {
        std::vector<int> offsets;
        bool operator==(const Differs&) const = default;
    };
    struct Unreadable {
        std::string reason;
        bool operator==(const Unreadable&) const = default;
    };
    struct Matches {
        bool operator==(const Matches&) const = default;
    };

    template <class C>
    requires std::is_constructible_v<std::variant<Differs, Unreadable, Matches>, C>
    KeyColorVerification(C value)
        : case_(std::move(value)) {}

    template <class C> const C* as() const { return std::get_if<C>(&case_); }
    bool matches() const { return std::holds_alternative<Matches>(case_); }

    bool operator==(const KeyColorVerification&) const = default;

private:
    std::variant<Differs, Unreadable, Matches> case_;
};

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
