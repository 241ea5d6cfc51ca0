#pragma once

#include "VeskLighting/KeyColorTable.hpp"
#include "VeskLighting/LightingPacket.hpp"

#include <array>

namespace kestrune {

// The 27 packets that write a whole per-key table: packets 0 to 8 carry the red plane, 9 to 17
// the green one and 18 to 26 the blue one.
using KeyColorWritePackets = std::array<LightingPacket, KeyColorTable::packetCount>;

struct KeyColorPlan {
    static KeyColorWritePackets writePackets(const KeyColorTable& table);
};

} // namespace kestrune
