#pragma once

// What the lighting client tells its callers: the outcome of a block write, what its read-back
// found, one read of the keyboard's state, and the events of its diagnostic trace.

#include "VeskLighting/Block/LEDSettingsBlock.hpp"
#include "VeskLighting/Client/LightingSnapshot.hpp"
#include "VeskLighting/Failures/LightingCause.hpp"
#include "VeskLighting/Protocol/LightingPacket.hpp"
#include "VeskLighting/Protocol/ReceiverLink.hpp"
#include "VeskLighting/State/LightingState.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrune {

class LightingVerification {
public:
    struct Differs {
        // Ascending byte offsets where the block read back differs.
        std::vector<int> offsets;
        bool operator==(const Differs&) const = default;
    };
    // The read-back failed.
    struct Unreadable {
        LightingCause cause;
        bool operator==(const Unreadable&) const = default;
    };
    struct Matches {
        bool operator==(const Matches&) const = default;
    };

    template <class C>
        requires std::is_constructible_v<std::variant<Differs, Unreadable, Matches>, C>
    LightingVerification(C value)
        : case_(std::move(value)) {}

    template <class C> const C* as() const { return std::get_if<C>(&case_); }
    bool matches() const { return std::holds_alternative<Matches>(case_); }

    bool operator==(const LightingVerification&) const = default;

private:
    std::variant<Differs, Unreadable, Matches> case_;
};

struct LightingWriteResult {
    // The block read before the write (after replacing an unsigned block: the saved block written).
    LEDSettingsBlock before;
    // None when nothing had to be sent.
    std::optional<LEDSettingsBlock> sent;
    // Per packet, the send (1 to 5) whose echo acknowledged it.
    std::vector<int> attemptsPerPacket;
    std::optional<SnapshotSaveOutcome> snapshot;
    std::optional<LightingVerification> verification;
    bool replacedUnusableBlock = false;

    bool wasUnchanged() const { return !sent; }
    // Sends beyond the first, over all packets.
    int resends() const;

    bool operator==(const LightingWriteResult&) const = default;
};

struct LightingReadout {
    // `keyboardOnline`, or none when the receiver gave no usable answer.
    std::optional<ReceiverLink> link;
    LEDSettingsBlock block;
    LightingState state;
    // Why the battery is missing from `state`; none when it was read or not asked for.
    std::optional<std::string> batteryProblem;

    bool operator==(const LightingReadout&) const = default;
};

class LightingTraceEvent {
public:
    struct Sent {
        LightingReport bytes;
        bool operator==(const Sent&) const = default;
    };
    struct Received {
        LightingReport bytes;
        bool operator==(const Received&) const = default;
    };
    struct Note {
        std::string text;
        bool operator==(const Note&) const = default;
    };

    template <class C>
        requires std::is_constructible_v<std::variant<Sent, Received, Note>, C>
    LightingTraceEvent(C value)
        : case_(std::move(value)) {}

    template <class C> const C* as() const { return std::get_if<C>(&case_); }

    bool operator==(const LightingTraceEvent&) const = default;

private:
    std::variant<Sent, Received, Note> case_;
};

} // namespace kestrune
