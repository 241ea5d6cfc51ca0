#pragma once

// The usages of a HID report descriptor's top-level collections, as the kernel hands the descriptor
// over in sysfs (`report_descriptor`). The parser reads only what it needs (usage pages, usages,
// collections and the global stack) and is bounded: a descriptor that is cut short, unbalanced or
// larger than the kernel allows gives no usages at all, never a partial guess.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace kestrune {

struct HidCollectionUsage {
    std::uint32_t page = 0;
    std::uint32_t usage = 0;

    bool operator==(const HidCollectionUsage&) const = default;
};

// In descriptor order, duplicates kept; empty for a malformed descriptor.
std::vector<HidCollectionUsage> topLevelCollectionUsages(std::span<const std::uint8_t> descriptor);

} // namespace kestrune
