#pragma once

#include "Platform/Json/Json.hpp"

#include <compare>
#include <cstdint>
#include <functional>
#include <string>

namespace kestrune {

class JsonReader;

// One HID usage: a usage page and a usage within it.
struct HIDUsage {
    static constexpr std::uint32_t keyboardPage = 0x07;
    static constexpr std::uint32_t consumerPage = 0x0C;

    std::uint32_t page = 0;
    std::uint32_t usage = 0;

    static constexpr HIDUsage keyboard(std::uint32_t usage) { return {keyboardPage, usage}; }
    static constexpr HIDUsage consumer(std::uint32_t usage) { return {consumerPage, usage}; }

    // "0x07:0x3A", "0x0C:0x223": upper-case hexadecimal, at least two digits each.
    std::string description() const;

    auto operator<=>(const HIDUsage&) const = default;
};

Json encode(HIDUsage usage);
// An object with the whole numbers "page" and "usage", both required.
HIDUsage decodeHIDUsage(const JsonReader& reader);

} // namespace kestrune

template <> struct std::hash<kestrune::HIDUsage> {
    std::size_t operator()(const kestrune::HIDUsage& value) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t{value.page} << 32) | value.usage);
    }
};
