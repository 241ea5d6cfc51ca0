#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <linux/input-event-codes.h>
#include <optional>

namespace kestrune {

// The HID usage (page << 16 | usage) each key code of one node last came with in a scan, for the
// key events that come without one (after lost events). A table by key code, so that a key's edge
// finds its usage without hashing and notes it without allocating, however many keys the node has.
class KeyCodeUsages {
public:
    // Codes outside the kernel's range are not kept.
    void note(std::uint16_t code, std::uint32_t usage) {
        if (code < KEY_CNT) {
            usages_[code] = usage;
            known_.set(code);
        }
    }
    std::optional<std::uint32_t> of(std::uint16_t code) const {
        return code < KEY_CNT && known_.test(code) ? std::optional(usages_[code]) : std::nullopt;
    }

private:
    std::array<std::uint32_t, KEY_CNT> usages_{};
    std::bitset<KEY_CNT> known_;
};

} // namespace kestrune
