#pragma once

#include "Platform/Values/EnumTable.hpp"

#include <cstdint>
#include <optional>

namespace kestrune {

// The six commands of the lighting channel; each travels as one byte of the report.
KESTRUNE_ENUM(LightingCommand, readOnline, readLEDBlock, readProfile, writeLEDBlock, readKeyColors,
              writeKeyColors);

// The command's byte on the wire.
std::uint8_t commandByte(LightingCommand command);

// Whether the command asks the keyboard for data (every command but the two writes).
bool isRead(LightingCommand command);

// The command whose byte this is; none for any other byte.
std::optional<LightingCommand> lightingCommand(std::uint8_t byte);

} // namespace kestrune
