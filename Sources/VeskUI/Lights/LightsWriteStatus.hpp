#pragma once

// How far the key colours that the selected profile shows are on the keyboard, as the lights
// panel's header tells it, and what the header shows for each state. Qt-free.

#include "Platform/Values/EnumTable.hpp"
#include "VeskUI/Design/Tone.hpp"

#include <optional>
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

// One status as the header shows it: nothing, a spinner or a symbol before a line of text, or the
// button that writes now. Texts are translated when this is made, except a failure's sentence.
struct LightsWriteStatusContent {
    enum class Shows { nothing, spinner, symbol, button };

    Shows shows = Shows::nothing;
    std::optional<std::string> symbolName;
    std::string text;
    // The colour of the text and its symbol; none for the button and for nothing.
    Tone (*tone)() = nullptr;

    static LightsWriteStatusContent of(const LightsWriteStatus& status);
};

} // namespace kestrune
