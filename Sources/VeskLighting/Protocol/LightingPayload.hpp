#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace kestrune {

// The data bytes of one report, at most 14, held in place so that building and decoding a
// report never allocates.
class LightingPayload {
public:
    static constexpr std::size_t capacity = 14;

    constexpr LightingPayload() = default;

    // Holding more than fits in a report is a programming error: every builder cuts its data
    // into pieces of at most 14 bytes.
    constexpr explicit LightingPayload(std::span<const std::uint8_t> bytes)
        : size_(static_cast<std::uint8_t>(bytes.size())) {
        if (bytes.size() > capacity) {
            std::abort();
        }
        std::copy(bytes.begin(), bytes.end(), bytes_.begin());
    }

    constexpr std::span<const std::uint8_t> bytes() const { return {bytes_.data(), size_}; }
    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }

    // The bytes after the payload are always zero, so comparing the whole store is comparing the data.
    bool operator==(const LightingPayload&) const = default;

private:
    std::array<std::uint8_t, capacity> bytes_{};
    std::uint8_t size_ = 0;
};

} // namespace kestrune
