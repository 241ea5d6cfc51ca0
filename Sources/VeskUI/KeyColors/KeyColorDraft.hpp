#pragma once

// The colour the key colour editor is working on, with the text of its code field. The editor
// reports a colour only when the user settles on one: a ready colour, a code that reads as a colour,
// a slider let go. A code that does not read as a colour keeps the last one that did.

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

KESTRUNE_ENUM(KeyColorChannel, red, green, blue);

struct KeyColorDraft {
    // Stands in wherever there is no colour to show: the ready colour "Verde".
    static constexpr KeyColor defaultColor = KeyColor::spotifyGreen;

    KeyColor color;
    std::string hexText; // as typed, or as the editor wrote it

    // The colour with its "#RRGGBB" text; the default colour when there is none.
    static KeyColorDraft of(std::optional<KeyColor> color);

    bool isValid() const { return KeyColor::isValidHex(hexText); }

    // The user typed `text` into the code field: the colour to apply when it reads as one. The
    // text is kept as typed; the same text again changes nothing.
    std::optional<KeyColor> typed(std::string_view text);

    std::uint8_t channel(KeyColorChannel channel) const;
    // A slider's value, rounded half away from zero and kept within 0-255.
    void setChannel(KeyColorChannel channel, double value);
    // What letting go of a slider applies.
    std::optional<KeyColor> released() const;

    bool operator==(const KeyColorDraft&) const = default;
};

} // namespace kestrune
