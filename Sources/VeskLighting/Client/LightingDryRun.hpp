#pragma once

// What a lighting change would do on the wire, worked out without a keyboard: the bytes of the
// lighting block or of the per-key table it alters and the packets that would carry it. Each
// preview starts from a fixed example state, plans the write with the same planning functions as
// the client, rebuilds the state from the packets' payloads and lists where it differs from the
// example. Nothing is sent and nothing is formatted: the caller decides how to show the values.

#include "VeskLighting/Block/LightingChange.hpp"
#include "VeskLighting/Block/LightingLevels.hpp"
#include "VeskLighting/Keys/KeyColorPlan.hpp"
#include "VeskLighting/Protocol/LightEffect.hpp"
#include "VeskLighting/Protocol/LightingError.hpp"
#include "VeskLighting/Protocol/LightingPacket.hpp"

#include <cstdint>
#include <expected>
#include <map>
#include <vector>

namespace kestrune {

struct LightingDryRun {
    struct ByteChange {
        // In the block (0 to 127) or in the table (0 to 377).
        int offset = 0;
        std::uint8_t before = 0;
        std::uint8_t after = 0;

        bool operator==(const ByteChange&) const = default;
    };

    struct Preview {
        // What the example block shows before the change.
        LightEffect exampleEffect;
        // Ascending by offset; both lists are empty when nothing changes.
        std::vector<ByteChange> byteChanges;
        std::vector<LightingPacket> packets;

        bool operator==(const Preview&) const = default;
    };

    struct KeyPreview {
        LightEffect exampleEffect;
        std::vector<ByteChange> tableByteChanges;
        std::vector<LightingPacket> tablePackets;
        // The block write that switches per-key mode on after the table.
        std::vector<ByteChange> modeByteChanges;
        std::vector<LightingPacket> modePackets;

        bool operator==(const KeyPreview&) const = default;
    };

    template <class T> using Result = std::expected<T, LightingError>;

    static Result<Preview> setting(const LightingChange& change);
    static Result<Preview> settingBrightness(Brightness brightness);
    static Result<Preview> enablingPerKeyMode(Brightness brightness);
    static Result<Preview> disablingPerKeyMode(LightEffect returningTo);
    static Result<KeyPreview> paintingKeys(const std::map<KeyLED, LEDColor>& colors, OtherKeysPolicy others,
                                           Brightness brightness);
};

} // namespace kestrune
