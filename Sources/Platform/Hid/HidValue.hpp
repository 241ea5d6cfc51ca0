#pragma once

// One input value of one element: the element's usage, its integer value and when it changed.

#include "Platform/Hid/HidDevice.hpp"
#include "Platform/Time/Clock.hpp"

#include <cstdint>
#include <memory>

namespace kestrune {

struct HidValue {
    // The device of the element that changed.
    std::shared_ptr<HidDevice> device;
    std::uint32_t usagePage = 0;
    std::uint32_t usage = 0;
    std::int64_t integerValue = 0;
    // When the element changed, on the continuous clock; the clock's epoch when the service stamped
    // none.
    ContinuousClock::time_point timestamp{};
    // The input thread posted what the key does already, so acting on it again would double it.
    bool postedByInputThread = false;
};

} // namespace kestrune
