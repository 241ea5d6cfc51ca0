#pragma once

// The failures of a whole lighting operation: a read that got no answer, a write that stopped
// half-way (with what the one undo achieved), a snapshot that could not be read or saved, a per-key
// write the keyboard did not keep. Each carries what its sentence needs to say what the keyboard
// holds now and what to do next; `LightingFailureText` words it.

#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/TaggedValue.hpp"
#include "VeskLighting/Failures/KeyColorStep.hpp"
#include "VeskLighting/Failures/LightingCause.hpp"
#include "VeskLighting/Failures/LightingTransportError.hpp"
#include "VeskLighting/Failures/WriteRecovery.hpp"
#include "VeskLighting/Protocol/LightingCommand.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrune {

class LightingFailure;

KESTRUNE_ENUM(LightingClientErrorKind, noReply, readIncomplete, writeFailed, transportFailedDuringWrite,
              writeInterrupted, snapshotUnreadable, snapshotNotSaved, unsignedBlock,
              wholeBlockReplacementRefused, unexpectedKeyColorReply, keyColorsNotWritten,
              keyColorWriteInterrupted, keyColorsNotStored, outdatedKeyColorSnapshot, keyColorsPartlyDone,
              keyboardAway, noSnapshot, noKeyColorSnapshot);

class LightingClientError {
public:
    struct NoReply {
        LightingCommand command;
        bool operator==(const NoReply&) const = default;
    };
    struct ReadIncomplete {
        LightingCommand command;
        std::vector<int> missing;
        bool operator==(const ReadIncomplete&) const = default;
    };
    struct WriteFailed {
        int packetIndex;
        int packetsConfirmed;
        int attempts;
        bool rejectedByKeyboard;
        bool operator==(const WriteFailed&) const = default;
    };
    struct TransportFailedDuringWrite {
        int packetIndex;
        int packetsConfirmed;
        LightingTransportError cause;
        bool operator==(const TransportFailedDuringWrite&) const = default;
    };
    // How a write of confirmed packets stopped: the keyboard kept refusing or not confirming a
    // packet, or the channel failed while sending it.
    using WriteStop = std::variant<WriteFailed, TransportFailedDuringWrite>;

    struct WriteInterrupted {
        int packetsConfirmed;
        WriteStop cause;
        WriteRecovery recovery;
        bool operator==(const WriteInterrupted&) const = default;
    };
    struct SnapshotUnreadable {
        std::string reason;
        bool operator==(const SnapshotUnreadable&) const = default;
    };
    struct SnapshotNotSaved {
        std::string reason;
        bool operator==(const SnapshotNotSaved&) const = default;
    };
    struct UnsignedBlock {
        std::vector<std::uint8_t> current;
        bool operator==(const UnsignedBlock&) const = default;
    };
    struct WholeBlockReplacementRefused {
        std::string reason;
        bool operator==(const WholeBlockReplacementRefused&) const = default;
    };
    struct UnexpectedKeyColorReply {
        int packets;
        bool operator==(const UnexpectedKeyColorReply&) const = default;
    };
    struct KeyColorsNotWritten {
        WriteStop cause;
        bool channelUnusable;
        bool operator==(const KeyColorsNotWritten&) const = default;
    };
    struct KeyColorWriteInterrupted {
        int packetsConfirmed;
        WriteStop cause;
        WriteRecovery recovery;
        bool operator==(const KeyColorWriteInterrupted&) const = default;
    };
    struct KeyColorsNotStored {
        std::vector<int> differingBytes;
        bool unchanged;
        bool operator==(const KeyColorsNotStored&) const = default;
    };
    struct OutdatedKeyColorSnapshot {
        int bytes;
        bool operator==(const OutdatedKeyColorSnapshot&) const = default;
    };
    struct KeyColorsPartlyDone {
        KeyColorStep step;
        LightingCause cause;
        // The cause is the failed read-back of the table just written.
        bool causeIsReadBack;
        bool channelUnusable;
        bool operator==(const KeyColorsPartlyDone&) const = default;
    };
    struct KeyboardAway {
        bool operator==(const KeyboardAway&) const = default;
    };
    struct NoSnapshot {
        bool operator==(const NoSnapshot&) const = default;
    };
    struct NoKeyColorSnapshot {
        bool operator==(const NoKeyColorSnapshot&) const = default;
    };

    using Kind = LightingClientErrorKind;
    using Cases =
        TaggedCases<TaggedCase<Kind::noReply, NoReply>, TaggedCase<Kind::readIncomplete, ReadIncomplete>,
                    TaggedCase<Kind::writeFailed, WriteFailed>,
                    TaggedCase<Kind::transportFailedDuringWrite, TransportFailedDuringWrite>,
                    TaggedCase<Kind::writeInterrupted, WriteInterrupted>,
                    TaggedCase<Kind::snapshotUnreadable, SnapshotUnreadable>,
                    TaggedCase<Kind::snapshotNotSaved, SnapshotNotSaved>,
                    TaggedCase<Kind::unsignedBlock, UnsignedBlock>,
                    TaggedCase<Kind::wholeBlockReplacementRefused, WholeBlockReplacementRefused>,
                    TaggedCase<Kind::unexpectedKeyColorReply, UnexpectedKeyColorReply>,
                    TaggedCase<Kind::keyColorsNotWritten, KeyColorsNotWritten>,
                    TaggedCase<Kind::keyColorWriteInterrupted, KeyColorWriteInterrupted>,
                    TaggedCase<Kind::keyColorsNotStored, KeyColorsNotStored>,
                    TaggedCase<Kind::outdatedKeyColorSnapshot, OutdatedKeyColorSnapshot>,
                    TaggedCase<Kind::keyColorsPartlyDone, KeyColorsPartlyDone>,
                    TaggedCase<Kind::keyboardAway, KeyboardAway>, TaggedCase<Kind::noSnapshot, NoSnapshot>,
                    TaggedCase<Kind::noKeyColorSnapshot, NoKeyColorSnapshot>>;
    using Case = Cases::Variant;

    template <class C>
        requires std::is_constructible_v<Case, C>
    LightingClientError(C errorCase)
        : case_(std::move(errorCase)) {}
    // Out of line in LightingClientError.cpp, as for every many-case value (CONTRIBUTING.md, "Code").
    LightingClientError(const LightingClientError& other);
    LightingClientError(LightingClientError&& other) noexcept;
    LightingClientError& operator=(const LightingClientError& other);
    LightingClientError& operator=(LightingClientError&& other) noexcept;
    ~LightingClientError();

    Kind kind() const { return Cases::kindOf(case_); }
    template <class C> const C* as() const { return std::get_if<C>(&case_); }
    // Calls `visitor` with the case's payload.
    template <class Visitor> decltype(auto) visit(Visitor&& visitor) const {
        return std::visit(std::forward<Visitor>(visitor), case_);
    }

    // How the write stopped, when this is the failure of a write of confirmed packets.
    std::optional<WriteStop> writeStop() const;

    // Whether the failure means the channel hung or closed, so nothing more may be sent through it.
    static bool leavesChannelUnusable(const LightingFailure& failure);

    bool operator==(const LightingClientError& other) const;

private:
    Case case_;
};

} // namespace kestrune
