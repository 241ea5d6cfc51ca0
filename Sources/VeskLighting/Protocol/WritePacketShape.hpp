#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrune {

// The documented shape of a multi-packet write: `total` packets of 14 payload bytes and sub 0,
// the last one carrying `lastPayloadLength` bytes equal to one of `finalPayloads`. The channel
// refuses a packet outside it with `message`.
struct WritePacketShape {
    int total;
    int lastPayloadLength;
    std::vector<std::vector<std::uint8_t>> finalPayloads;
    std::string_view message;

    // The lighting-block write: ten packets, the last one the block's signature.
    static const WritePacketShape& ledBlock();
};

} // namespace kestrune
