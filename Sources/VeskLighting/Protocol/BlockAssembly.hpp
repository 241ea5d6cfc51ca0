#pragma once

#include "VeskLighting/Protocol/LightingCommand.hpp"
#include "VeskLighting/Protocol/LightingError.hpp"
#include "VeskLighting/Protocol/LightingPayload.hpp"
#include "VeskLighting/Protocol/LightingReply.hpp"

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <vector>

namespace kestrune {

// The replies to one read request, collected by index and joined once every chunk is there.
class BlockAssembly {
public:
    explicit BlockAssembly(LightingCommand command)
        : command_(command) {}

    LightingCommand command() const { return command_; }
    // The total the replies announce; absent until the first chunk is accepted.
    std::optional<int> packetTotal() const { return total_; }
    const std::map<int, LightingPayload>& chunks() const { return chunks_; }

    bool isComplete() const;
    // The indices without a chunk, ascending; empty while the total is unknown.
    std::vector<int> missingIndices() const;

    // A reply of another command leaves the assembly as it is, and so does a second copy of an
    // index (the first one stays); a reply that contradicts the transfer is refused.
    std::expected<BlockAssembly, LightingError> adding(const LightingReply& reply) const;

    // The chunks joined in index order; every chunk but the last holds 14 bytes.
    std::expected<std::vector<std::uint8_t>, LightingError> data() const;

    bool operator==(const BlockAssembly&) const = default;

private:
    LightingCommand command_;
    std::optional<int> total_;
    std::map<int, LightingPayload> chunks_;
};

} // namespace kestrune
