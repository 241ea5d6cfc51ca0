/*
 * Gathers the replies to one read into a map keyed by chunk index, then joins them into one byte
 * block. Adding a reply returns a new assembly and leaves the receiver untouched, so a caller must
 * keep the returned value. The first accepted chunk fixes the total that later ones must match,
 * and joining fails until the map holds that many chunks.
 */
#include "VeskLighting/Protocol/BlockAssembly.hpp"

#include "VeskLighting/Protocol/LightingPacket.hpp"

namespace kestrune {

bool BlockAssembly::isComplete() const {
    // Counting is enough, because `adding` admits no index at or above the total and no index
    // twice.
    return total_ && chunks_.size() == static_cast<std::size_t>(*total_);
}

std::vector<int> BlockAssembly::missingIndices() const {
    std::vector<int> missing;
    for (int index = 0; index < total_.value_or(0); ++index) {
        if (!chunks_.contains(index)) {
            missing.push_back(index);
        }
    }
    return missing;
}

std::expected<BlockAssembly, LightingError> BlockAssembly::adding(const LightingReply& reply) const {
    if (reply.command != commandByte(command_)) {
        return *this;
    }
    // Checked before total and index, so a marked reply is reported as the keyboard's refusal
    // whatever its other fields hold.
    if (reply.reportsError) {
        return std::unexpected(LightingError::KeyboardReportedError{});
    }
    const int total = reply.total;
    const int index = reply.index;
    if (total < 1) {
        return std::unexpected(LightingError::InvalidTotal{total});
    }
    if (total_ && *total_ != total) {
        return std::unexpected(LightingError::InconsistentTotal{*total_, total});
    }
    if (index >= total) {
        return std::unexpected(LightingError::IndexOutOfRange{index, total});
    }
    if (chunks_.contains(index)) {
        return *this;
    }
    BlockAssembly added = *this;
    added.chunks_.emplace(index, reply.payload);
    added.total_ = total;
    return added;
}

std::expected<std::vector<std::uint8_t>, LightingError> BlockAssembly::data() const {
    if (!isComplete()) {
        return std::unexpected(LightingError::IncompleteBlock{missingIndices()});
    }
    std::vector<std::uint8_t> joined;
    joined.reserve(chunks_.size() * LightingPacket::maxPayload);
    for (const auto& [index, chunk] : chunks_) {
        // With a total of 3, chunks 0 and 1 must be full, while chunk 2 may be shorter.
        const bool isLast = index == *total_ - 1;
        if (!isLast && chunk.size() != LightingPacket::maxPayload) {
            return std::unexpected(LightingError::MalformedChunk{index});
        }
        joined.insert(joined.end(), chunk.bytes().begin(), chunk.bytes().end());
    }
    return joined;
}

} // namespace kestrune
