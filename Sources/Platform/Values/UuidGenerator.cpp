/*
 * Writes a counter into the tail of an otherwise fixed identifier.
 */
#include "Platform/Values/UuidGenerator.hpp"

namespace kestrune {

Uuid SequenceUuidGenerator::next() {
    Uuid::Bytes bytes{};
    bytes[6] = 0x40;
    bytes[8] = 0x80;
    std::uint64_t number = nextNumber_++;
    // Fills bytes 15 down to 10, lowest first: 258 gives 0x02, then 0x01. Bits above the low 48
    // are dropped.
    for (std::size_t index = bytes.size(); index-- > 10 && number != 0;) {
        bytes[index] = static_cast<std::uint8_t>(number & 0xFF);
        number >>= 8;
    }
    return Uuid{bytes};
}

} // namespace kestrune
