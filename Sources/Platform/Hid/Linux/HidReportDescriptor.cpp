/*
 * Walks the raw bytes of a HID report descriptor item by item and notes the page and usage of each
 * collection opened at depth zero. The walk carries four things from item to item: the current
 * usage page, the pages saved by push, the first usage still pending and the nesting depth. Any
 * malformed item ends it with no value, and the public function turns that into an empty list.
 */
#include "Platform/Hid/Linux/HidReportDescriptor.hpp"

#include <optional>

namespace kestrune {

namespace {

// The kernel's own limit on a descriptor's size; anything larger did not come from it.
constexpr std::size_t maximumDescriptorSize = 4096;
// Deeper than any real device nests; a guard against a descriptor built to exhaust the parser.
constexpr int maximumNesting = 64;
constexpr int maximumGlobalStack = 16;

enum class ItemType : std::uint8_t { main = 0, global = 1, local = 2 };

constexpr std::uint8_t usagePageTag = 0x0;  // global
constexpr std::uint8_t pushTag = 0xA;       // global
constexpr std::uint8_t popTag = 0xB;        // global
constexpr std::uint8_t usageTag = 0x0;      // local
constexpr std::uint8_t collectionTag = 0xA; // main
constexpr std::uint8_t endCollectionTag = 0xC;
constexpr std::uint8_t longItemPrefix = 0xFE;

// The span may hold at most four bytes, since a fifth would shift past the 32-bit value. The bytes
// 01 0C give 0x0C01, and an item without data gives 0.
std::uint32_t littleEndian(std::span<const std::uint8_t> bytes) {
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        value |= static_cast<std::uint32_t>(bytes[index]) << (8 * index);
    }
    return value;
}

std::optional<std::vector<HidCollectionUsage>> parse(std::span<const std::uint8_t> descriptor) {
    std::vector<HidCollectionUsage> usages;
    std::uint32_t usagePage = 0;
    std::vector<std::uint32_t> pageStack;
    // The first usage of the pending local items: the one a collection takes.
    bool hasUsage = false;
    std::uint32_t firstUsage = 0;
    int depth = 0;

    std::size_t at = 0;
    while (at < descriptor.size()) {
        const std::uint8_t prefix = descriptor[at];
        // A long item has a three-byte header, with its data length in the second byte; it is
        // stepped over whole, as nothing in it matters here.
        if (prefix == longItemPrefix) {
            if (at + 3 > descriptor.size()) {
                return std::nullopt;
            }
            const std::size_t length = descriptor[at + 1];
            if (at + 3 + length > descriptor.size()) {
                return std::nullopt;
            }
            at += 3 + length;
            continue;
        }
        const std::size_t sizeCode = prefix & 0x3;
        // The two size bits count 0, 1, 2 or 4 bytes, so code 3 stands for four. Prefix 0x05, for
        // example, splits into size 1, type 1 (global) and tag 0: a usage page with one data byte.
        const std::size_t size = sizeCode == 3 ? 4 : sizeCode;
        if (at + 1 + size > descriptor.size()) {
            return std::nullopt;
        }
        const std::uint32_t data = littleEndian(descriptor.subspan(at + 1, size));
        const auto type = static_cast<ItemType>((prefix >> 2) & 0x3);
        const std::uint8_t tag = prefix >> 4;
        at += 1 + size;

        switch (type) {
        case ItemType::global:
            if (tag == usagePageTag) {
                usagePage = data;
            } else if (tag == pushTag) {
                if (pageStack.size() >= maximumGlobalStack) {
                    return std::nullopt;
                }
                // Push saves just the page, because no other global item affects the result.
                pageStack.push_back(usagePage);
            } else if (tag == popTag) {
                if (pageStack.empty()) {
                    return std::nullopt;
                }
                usagePage = pageStack.back();
                pageStack.pop_back();
            }
            break;
        case ItemType::local:
            if (tag == usageTag && !hasUsage) {
                // A four-byte usage carries its own page in the upper half.
                firstUsage = size == 4 ? data : (usagePage << 16) | (data & 0xFFFF);
                hasUsage = true;
            }
            break;
        case ItemType::main:
            if (tag == collectionTag) {
                if (depth == 0) {
                    // A collection without a usage is still reported, with the current page and
                    // usage 0. Page 1 with usage 6 is held as 0x00010006 and split again here.
                    const std::uint32_t extended = hasUsage ? firstUsage : usagePage << 16;
                    usages.push_back({extended >> 16, extended & 0xFFFF});
                }
                // Counted before the test, so 64 nested collections pass and the 65th is refused.
                if (++depth > maximumNesting) {
                    return std::nullopt;
                }
            } else if (tag == endCollectionTag) {
                if (depth == 0) {
                    return std::nullopt;
                }
                --depth;
            }
            // Every main item ends the local items before it.
            hasUsage = false;
            break;
        // The two type bits can also hold 3, which none of the known types has.
        default:
            return std::nullopt;
        }
    }
    if (depth != 0) {
        return std::nullopt;
    }
    return usages;
}

} // namespace

// An empty result can also mean an empty descriptor or one without collections, so callers cannot
// tell these from a malformed one.
std::vector<HidCollectionUsage> topLevelCollectionUsages(std::span<const std::uint8_t> descriptor) {
    if (descriptor.size() > maximumDescriptorSize) {
        return {};
    }
    return parse(descriptor).value_or(std::vector<HidCollectionUsage>{});
}

} // namespace kestrune
