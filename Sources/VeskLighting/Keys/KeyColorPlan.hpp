#pragma once

// The pure side of per-key lighting: the packets a paint, a mode switch or a return to the
// snapshot needs (none when the keyboard shows what is asked already), and the requests they work on.

#include "Platform/Values/EnumTable.hpp"
#include "VeskLighting/Block/LEDSettingsBlock.hpp"
#include "VeskLighting/Block/LightingLevels.hpp"
#include "VeskLighting/Keys/KeyColorTable.hpp"
#include "VeskLighting/Protocol/LightingPacket.hpp"

#include <array>
#include <map>
#include <vector>

namespace kestrune {

enum class LightKey;

// The 27 packets that write a whole per-key table: packets 0 to 8 carry the red plane, 9 to 17
// the green one and 18 to 26 the blue one.
using KeyColorWritePackets = std::array<LightingPacket, KeyColorTable::packetCount>;

// What a paint does with the LEDs it does not name: keep their colours, or turn them dark.
KESTRUNE_ENUM(OtherKeysPolicy, keep, off);

struct PerKeyPaintRequest {
    std::map<KeyLED, LEDColor> colors;
    OtherKeysPolicy others = OtherKeysPolicy::keep;
    Brightness brightness;

    static PerKeyPaintRequest forKeys(const std::map<LightKey, LEDColor>& keys, OtherKeysPolicy others,
                                      Brightness brightness);

    bool operator==(const PerKeyPaintRequest&) const = default;
};

struct PerKeySnapshot {
    LEDSettingsBlock block;
    KeyColorTable table;

    bool operator==(const PerKeySnapshot&) const = default;
};

// Whole writes in the order they are sent; a transfer is never empty.
class PerKeyWriteSequence {
public:
    explicit PerKeyWriteSequence(std::vector<std::vector<LightingPacket>> transfers);

    const std::vector<std::vector<LightingPacket>>& transfers() const { return transfers_; }
    bool isEmpty() const { return transfers_.empty(); }

    bool operator==(const PerKeyWriteSequence&) const = default;

private:
    std::vector<std::vector<LightingPacket>> transfers_;
};

struct KeyColorPlan {
    static KeyColorWritePackets writePackets(const KeyColorTable& table);

    static std::vector<LightingPacket> painting(const std::map<KeyLED, LEDColor>& colors,
                                                OtherKeysPolicy others, const KeyColorTable& table);
    static std::vector<LightingPacket> paintingKeys(const std::map<LightKey, LEDColor>& keys,
                                                    OtherKeysPolicy others, const KeyColorTable& table);
    static std::vector<LightingPacket> enablingPerKeyMode(Brightness brightness,
                                                          const LEDSettingsBlock& block);
    static std::vector<LightingPacket> restoring(const KeyColorTable& snapshot, const KeyColorTable& current);

    // A paint writes the table first and switches per-key mode on after it.
    static PerKeyWriteSequence sequence(const PerKeyPaintRequest& request, const KeyColorTable& table,
                                        const LEDSettingsBlock& block);
    // A return puts the block's lighting back first and the table after it.
    static PerKeyWriteSequence reverting(const PerKeySnapshot& snapshot, const LEDSettingsBlock& currentBlock,
                                         const KeyColorTable& currentTable);
};

} // namespace kestrune
