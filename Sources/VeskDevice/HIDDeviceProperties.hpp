#pragma once

// Reading one HID interface's properties. Every reader is tolerant: a property that is missing or
// of another kind gives 0, "" or no usages, never an error.

#include "Platform/Hid/HidDevice.hpp"
#include "VeskDevice/HIDInterfaceRecord.hpp"
#include "VeskRules/HIDUsage.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune::HIDDeviceProperties {

// A number property, 0 when missing or not a number.
std::int64_t integer(const HidDevice& device, std::string_view key);
// A text property as reported, "" when missing or not text.
std::string text(const HidDevice& device, std::string_view key);

HIDInterfaceRecord record(const HidDevice& device);

// The usages of one interface: the well-formed elements of the usage-pairs list, or else the primary
// pair when both primary values are present and in the unsigned 32-bit range, or else none.
std::vector<HIDUsage> usagePairs(const HidProperty* property, std::optional<std::int64_t> primaryPage,
                                 std::optional<std::int64_t> primaryUsage);

} // namespace kestrune::HIDDeviceProperties
