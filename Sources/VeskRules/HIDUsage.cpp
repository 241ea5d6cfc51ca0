/*
 * Formats a HID usage as text and converts it to and from JSON; encode and decodeHIDUsage must
 * agree on the two member names.
 */
#include "VeskRules/HIDUsage.hpp"

#include "Platform/Json/JsonReader.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace kestrune {

std::string HIDUsage::description() const {
    return fmt::format("0x{:02X}:0x{:02X}", page, usage);
}

HIDUsage decodeHIDUsage(const JsonReader& reader) {
    return {reader.integer<std::uint32_t>("page"), reader.integer<std::uint32_t>("usage")};
}

Json encode(HIDUsage usage) {
    return Json{{"page", usage.page}, {"usage", usage.usage}};
}

} // namespace kestrune
