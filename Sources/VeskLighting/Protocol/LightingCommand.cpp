/*
 * Ties each lighting command to its wire byte and its direction through one table indexed by
 * enumerator position. The reverse lookup searches the same table, so both directions stay in
 * agreement.
 */
#include "VeskLighting/Protocol/LightingCommand.hpp"

namespace kestrune {

namespace {

struct CommandRow {
    std::uint8_t byte;
    bool isRead;
};

// In case order.
constexpr CommandRow lightingCommandRows[] = {
    {0x07, true},  // readOnline
    {0x44, true},  // readLEDBlock
    {0x4A, true},  // readProfile
    {0x04, false}, // writeLEDBlock
    {0x42, true},  // readKeyColors
    {0x02, false}, // writeKeyColors
};
// Guards the number of rows only; a row out of case order would still compile and give a command
// another's byte.
static_assert(std::size(lightingCommandRows) == enumCount<LightingCommand>);

const CommandRow& row(LightingCommand command) {
    return lightingCommandRows[static_cast<std::size_t>(command)];
}

} // namespace

std::uint8_t commandByte(LightingCommand command) {
    return row(command).byte;
}

bool isRead(LightingCommand command) {
    return row(command).isRead;
}

std::optional<LightingCommand> lightingCommand(std::uint8_t byte) {
    // Bytes must be unique in the table, as the first match wins.
    for (LightingCommand command : allCases<LightingCommand>()) {
        if (commandByte(command) == byte) {
            return command;
        }
    }
    return std::nullopt;
}

} // namespace kestrune
