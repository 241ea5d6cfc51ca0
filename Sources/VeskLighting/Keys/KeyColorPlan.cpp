#include "VeskLighting/Keys/KeyColorPlan.hpp"

#include "VeskLighting/Block/LightingPlan.hpp"
#include "VeskLighting/Keys/LightKeyLEDMap.hpp"
#include "VeskLighting/Protocol/LightingTransfer.hpp"

#include <set>

namespace kestrune {

namespace {

std::vector<LightingPacket> changedTablePackets(const KeyColorTable& edited, const KeyColorTable& current) {
    if (edited == current) {
        return {};
    }
    const KeyColorWritePackets packets = KeyColorPlan::writePackets(edited);
    return {packets.begin(), packets.end()};
}

} // namespace

PerKeyPaintRequest PerKeyPaintRequest::forKeys(const std::map<LightKey, LEDColor>& keys,
                                               OtherKeysPolicy others, Brightness brightness) {
    return PerKeyPaintRequest{LightKeyLEDMap::ledColors(keys), others, brightness};
}

PerKeyWriteSequence::PerKeyWriteSequence(std::vector<std::vector<LightingPacket>> transfers) {
    for (auto& transfer : transfers) {
        if (!transfer.empty()) {
            transfers_.push_back(std::move(transfer));
        }
    }
}

KeyColorWritePackets KeyColorPlan::writePackets(const KeyColorTable& table) {
    return writeTransfer(LightingCommand::writeKeyColors, table.bytes());
}

std::vector<LightingPacket> KeyColorPlan::painting(const std::map<KeyLED, LEDColor>& colors,
                                                   OtherKeysPolicy others, const KeyColorTable& table) {
    KeyColorTable painted = table.painting(colors);
    if (others == OtherKeysPolicy::off) {
        std::set<KeyLED> named;
        for (const auto& [led, color] : colors) {
            named.insert(led);
        }
        painted = painted.keepingOnly(named);
    }
    return changedTablePackets(painted, table);
}

std::vector<LightingPacket> KeyColorPlan::paintingKeys(const std::map<LightKey, LEDColor>& keys,
                                                       OtherKeysPolicy others, const KeyColorTable& table) {
    return painting(LightKeyLEDMap::ledColors(keys), others, table);
}

std::vector<LightingPacket> KeyColorPlan::enablingPerKeyMode(Brightness brightness,
                                                             const LEDSettingsBlock& block) {
    return LightingPlan::changing(block.enablingPerKeyMode(brightness), block);
}

std::vector<LightingPacket> KeyColorPlan::restoring(const KeyColorTable& snapshot,
                                                    const KeyColorTable& current) {
    return changedTablePackets(snapshot, current);
}

PerKeyWriteSequence KeyColorPlan::sequence(const PerKeyPaintRequest& request, const KeyColorTable& table,
                                           const LEDSettingsBlock& block) {
    return PerKeyWriteSequence(
        {painting(request.colors, request.others, table), enablingPerKeyMode(request.brightness, block)});
}

PerKeyWriteSequence KeyColorPlan::reverting(const PerKeySnapshot& snapshot,
                                            const LEDSettingsBlock& currentBlock,
                                            const KeyColorTable& currentTable) {
    return PerKeyWriteSequence(
        {LightingPlan::changing(currentBlock.restoringLighting(snapshot.block), currentBlock),
         restoring(snapshot.table, currentTable)});
}

} // namespace kestrune
