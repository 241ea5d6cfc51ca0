/*
 * Reads the link state from byte 0 alone; an empty payload becomes an error instead of passing for
 * keyboardAway.
 */
#include "VeskLighting/Protocol/ReceiverLink.hpp"

namespace kestrune {

std::expected<ReceiverLink, LightingError> decodeReceiverLink(std::span<const std::uint8_t> payload) {
    if (payload.empty()) {
        return std::unexpected(LightingError::OnlineReplyTooShort{});
    }
    return payload[0] != 0 ? ReceiverLink::keyboardOnline : ReceiverLink::keyboardAway;
}

} // namespace kestrune
