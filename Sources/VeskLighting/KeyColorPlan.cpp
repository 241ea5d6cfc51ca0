#include "VeskLighting/KeyColorPlan.hpp"

#include "VeskLighting/LightingTransfer.hpp"

namespace kestrune {

KeyColorWritePackets KeyColorPlan::writePackets(const KeyColorTable& table) {
    return writeTransfer(LightingCommand::writeKeyColors, table.bytes());
}

} // namespace kestrune
