#pragma once

#include "VeskLighting/Protocol/LightingCommand.hpp"
#include "VeskLighting/Protocol/LightingPacket.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace kestrune {

// How many packets carry `length` bytes at 14 a packet.
constexpr std::size_t transferPacketCount(std::size_t length) {
    return (length + LightingPacket::maxPayload - 1) / LightingPacket::maxPayload;
}

// The packets of one write transfer: the data cut into pieces of 14 bytes from the start (the last
// piece holds what is left), packet i carrying piece i with the transfer's total and sub 0. Built
// in place, without allocating.
template <std::size_t Length>
    requires(transferPacketCount(Length) <= 0xFF)
std::array<LightingPacket, transferPacketCount(Length)>
writeTransfer(LightingCommand command, const std::array<std::uint8_t, Length>& data) {
    constexpr std::size_t total = transferPacketCount(Length);
    const std::span<const std::uint8_t> all(data);
    const auto packet = [&](std::size_t index) {
        const std::size_t begin = index * LightingPacket::maxPayload;
        const std::size_t size = std::min(LightingPacket::maxPayload, Length - begin);
        return LightingPacket(command, static_cast<std::uint8_t>(total), static_cast<std::uint8_t>(index), 0,
                              all.subspan(begin, size));
    };
    return [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        return std::array<LightingPacket, total>{packet(Index)...};
    }(std::make_index_sequence<total>{});
}

// The data a list of transfer packets carries: their payloads joined in packet order.
inline std::vector<std::uint8_t> transferData(std::span<const LightingPacket> packets) {
    std::vector<std::uint8_t> data;
    for (const LightingPacket& packet : packets) {
        data.insert(data.end(), packet.payload().begin(), packet.payload().end());
    }
    return data;
}

} // namespace kestrune
