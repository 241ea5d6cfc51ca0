/*
 * Builds a device's ID text and answers two usage questions by searching its merged usages for an
 * exact page and usage pair.
 */
#include "VeskDevice/HIDDeviceInfo.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace kestrune {

namespace {

constexpr HIDUsage genericDesktopKeyboard{0x01, 0x06};
constexpr HIDUsage consumerControl{HIDUsage::consumerPage, 0x01};

} // namespace

// Vendor 0x10 and product 0x20 give "16:32".
std::string HIDDeviceInfo::id() const {
    return fmt::format("{}:{}", vendorID, productID);
}

bool HIDDeviceInfo::isLikelyKeyboard() const {
    return std::ranges::find(usagePairs, genericDesktopKeyboard) != usagePairs.end();
}

bool HIDDeviceInfo::hasConsumerControl() const {
    return std::ranges::find(usagePairs, consumerControl) != usagePairs.end();
}

} // namespace kestrune
