#pragma once

// Key values out of one event node's stream. The kernel sends the HID usage of a key in an
// `MSC_SCAN` event (page << 16 | usage) just before the key event of the same frame; the key event's
// value says down (1) or up (0). Autorepeat (2) is no new value, as HID itself knows no repeat. After
// lost events the resynchronising key changes come without a scan: they take the usage the same
// key code had last, and a key never seen with a usage is dropped.

#include "Platform/Hid/Linux/InputNode.hpp"
#include "Platform/Hid/Linux/KeyCodeUsages.hpp"
#include "Platform/Time/Clock.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace kestrune {

struct DecodedKeyValue {
    std::uint32_t usagePage = 0;
    std::uint32_t usage = 0;
    std::int64_t value = 0;
    ContinuousClock::time_point time{};
    // The input thread posted what the key does already.
    bool postedByInputThread = false;

    bool operator==(const DecodedKeyValue&) const = default;
};

class EvdevFrameDecoder {
public:
    // Appends the key value that `event` completes, if any.
    void feed(const InputEventRecord& event, std::vector<DecodedKeyValue>& values);

private:
    std::optional<std::uint32_t> pendingScan_;
    KeyCodeUsages usageOfCode_;
};

} // namespace kestrune
