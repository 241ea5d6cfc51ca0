#pragma once

#include "VeskRules/HIDUsage.hpp"
#include "VeskRules/Hashing.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace kestrune {

// One accepted key or knob value of a watched keyboard.
struct HIDInputEvent {
    // 0 when the device reports none.
    std::int64_t vendorID = 0;
    std::int64_t productID = 0;
    // "" when the device reports none.
    std::string productName{};
    // Always on the keyboard or the consumer page.
    HIDUsage usage{};
    // As delivered: non-zero is down, 0 is up.
    std::int64_t value = 0;
    // Time on the continuous clock (`ContinuousClock`) since its origin: differences are real time,
    // the origin means nothing.
    std::chrono::nanoseconds timestamp{};
    // What the key does was posted already, by the thread that read it.
    bool postedByInputThread = false;

    bool operator==(const HIDInputEvent&) const = default;
};

// The device that produced an accepted value, for monitors that only tell who is typing.
struct HIDDeviceActivity {
    std::int64_t vendorID = 0;
    std::int64_t productID = 0;
    std::string productName{};

    bool operator==(const HIDDeviceActivity&) const = default;
};

} // namespace kestrune

template <> struct std::hash<kestrune::HIDInputEvent> {
    std::size_t operator()(const kestrune::HIDInputEvent& event) const noexcept {
        std::size_t seed = std::hash<std::int64_t>{}(event.vendorID);
        kestrune::hashCombine(seed, std::hash<std::int64_t>{}(event.productID));
        kestrune::hashCombine(seed, std::hash<std::string>{}(event.productName));
        kestrune::hashCombine(seed, std::hash<kestrune::HIDUsage>{}(event.usage));
        kestrune::hashCombine(seed, std::hash<std::int64_t>{}(event.value));
        kestrune::hashCombine(seed, std::hash<std::int64_t>{}(event.timestamp.count()));
        kestrune::hashCombine(seed, std::hash<bool>{}(event.postedByInputThread));
        return seed;
    }
};

template <> struct std::hash<kestrune::HIDDeviceActivity> {
    std::size_t operator()(const kestrune::HIDDeviceActivity& activity) const noexcept {
        std::size_t seed = std::hash<std::int64_t>{}(activity.vendorID);
        kestrune::hashCombine(seed, std::hash<std::int64_t>{}(activity.productID));
        kestrune::hashCombine(seed, std::hash<std::string>{}(activity.productName));
        return seed;
    }
};
