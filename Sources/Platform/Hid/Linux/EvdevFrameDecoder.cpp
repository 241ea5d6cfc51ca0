/*
 * Joins each key event to the scan held from earlier in its frame and appends the usage as a
 * value. The usage last seen for each key code is remembered, to serve key events that come
 * without a scan.
 */
#include "Platform/Hid/Linux/EvdevFrameDecoder.hpp"

#include <linux/input.h>
#include <utility>

namespace kestrune {

namespace {

constexpr std::int32_t autorepeat = 2;

} // namespace

void EvdevFrameDecoder::feed(const InputEventRecord& event, std::vector<DecodedKeyValue>& values) {
    switch (event.type) {
    case EV_MSC:
        if (event.code == MSC_SCAN) {
            pendingScan_ = static_cast<std::uint32_t>(event.value);
        }
        break;
    case EV_KEY: {
        if (event.value == autorepeat || event.value < 0 || event.value > 1) {
            break;
        }
        // Taken out rather than read, so that a second key event in the frame cannot reuse it.
        std::optional<std::uint32_t> scan = std::exchange(pendingScan_, std::nullopt);
        if (scan) {
            usageOfCode_.note(event.code, *scan);
        } else {
            scan = usageOfCode_.of(event.code);
        }
        // Scan 0x70004 gives page 7, usage 4; a scan with page 0 yields no value.
        if (scan && (*scan >> 16) != 0) {
            values.push_back({.usagePage = *scan >> 16,
                              .usage = *scan & 0xFFFF,
                              .value = event.value,
                              .time = event.time});
        }
        break;
    }
    case EV_SYN:
        // A frame ends, or events were lost: a scan never carries over.
        pendingScan_.reset();
        break;
    default:
        break;
    }
}

} // namespace kestrune
