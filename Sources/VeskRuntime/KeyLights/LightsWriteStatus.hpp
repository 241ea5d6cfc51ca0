#pragma once

// How far the key colours that the selected profile shows are on the keyboard, as the lights
// panel's header tells it (`LightsWriteStatusContent`).

#include "Platform/Values/EnumTable.hpp"

#include <string>

namespace kestrune {

KESTRUNE_ENUM(LightsWriteStatusKind, failed, idle, writing, saved, asleep, offline, needsWrite, unsupported);

class LightsWriteStatus {
public:
    using Kind = LightsWriteStatusKind;

    // Every kind but `failed`, which carries the sentence the write failed with.
    explicit LightsWriteStatus(Kind kind)
        : kind_(kind) {}
    static LightsWriteStatus failed(std::string message) {
        return LightsWriteStatus(Kind::failed, std::move(message));
    }

    Kind kind() const { return kind_; }
    // The sentence of a failed write, as it came; empty for every other kind.
    const std::string& message() const { return message_; }

    bool operator==(const LightsWriteStatus&) const = default;

private:
    LightsWriteStatus(Kind kind, std::string message)
        : kind_(kind)
        , message_(std::move(message)) {}

    Kind kind_;
    std::string message_;
};

} // namespace kestrune
