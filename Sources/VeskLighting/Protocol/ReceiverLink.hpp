#pragma once

#include "Platform/Values/EnumTable.hpp"
#include "VeskLighting/Protocol/LightingError.hpp"

#include <cstdint>
#include <expected>
#include <span>

namespace kestrune {

// Whether the receiver has the keyboard connected.
KESTRUNE_ENUM(ReceiverLink, keyboardOnline, keyboardAway);

// The payload of a presence reply: byte 0 non-zero while the keyboard is connected.
std::expected<ReceiverLink, LightingError> decodeReceiverLink(std::span<const std::uint8_t> onlinePayload);

} // namespace kestrune
