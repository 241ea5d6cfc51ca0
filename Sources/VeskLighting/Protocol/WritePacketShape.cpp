/*
 * Holds the lighting-block write's shape as one shared constant, built on the first call: 9 × 14 +
 * 2 = 128 payload bytes.
 */
#include "VeskLighting/Protocol/WritePacketShape.hpp"

namespace kestrune {

const WritePacketShape& WritePacketShape::ledBlock() {
    static const WritePacketShape shape{
        .total = 10,
        .lastPayloadLength = 2,
        .finalPayloads = {{0x5A, 0xA5}},
        .message =
            "pacote 0x04 fora da forma documentada (total 10, sub 0, 14 bytes e 2 no último, que termina em "
            "5A A5)",
    };
    return shape;
}

} // namespace kestrune
