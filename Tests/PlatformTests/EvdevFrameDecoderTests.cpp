/*
 * Feeds recorded evdev events through a frame decoder and compares the key values it yields. A
 * scan event names the HID usage, the key event after it gives the value, and a report closes the
 * frame. The decoder also remembers the usage a key last had, which it needs for releases that
 * arrive without a scan after a loss.
 */
#include "Platform/Hid/Linux/EvdevFrameDecoder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/input.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// Small fixed times let a case check that each value carries the time of its key event.
ContinuousClock::time_point at(int milliseconds) {
    return ContinuousClock::time_point(std::chrono::milliseconds(milliseconds));
}

InputEventRecord scan(std::uint32_t usage, int time) {
    return {EV_MSC, MSC_SCAN, static_cast<std::int32_t>(usage), at(time)};
}
InputEventRecord key(std::uint16_t code, std::int32_t value, int time) {
    return {EV_KEY, code, value, at(time)};
}
InputEventRecord report(int time) {
    return {EV_SYN, SYN_REPORT, 0, at(time)};
}
InputEventRecord dropped(int time) {
    return {EV_SYN, SYN_DROPPED, 0, at(time)};
}

std::vector<DecodedKeyValue> decode(const std::vector<InputEventRecord>& stream) {
    // One decoder serves the whole stream, because remembered usages must outlast a frame, while a
    // fresh one per case keeps cases apart.
    EvdevFrameDecoder decoder;
    std::vector<DecodedKeyValue> values;
    for (const InputEventRecord& event : stream) {
        decoder.feed(event, values);
    }
    return values;
}

TEST(EvdevFrameDecoderTest, RecordedStreams) {
    struct Case {
        const char* name;
        std::vector<InputEventRecord> stream;
        std::vector<DecodedKeyValue> values;
    };
    // A scan of 0xC00E9 splits into page 0x0C and usage 0xE9. In the resynchronising case F1 was
    // seen with 0x7003A, so its release without a scan still gives page 0x07, usage 0x3A, value 0
    // at time 5. F2 was not seen with a scan before, so its press in the same frame yields
    // nothing.
    const std::vector<Case> cases = {
        {"F1 press and release",
         {scan(0x7003A, 1), key(KEY_F1, 1, 1), report(1), scan(0x7003A, 9), key(KEY_F1, 0, 9), report(9)},
         {{0x07, 0x3A, 1, at(1)}, {0x07, 0x3A, 0, at(9)}}},
        {"autorepeat is no new value",
         {scan(0x7003A, 1), key(KEY_F1, 1, 1), report(1), key(KEY_F1, 2, 5), report(5), key(KEY_F1, 2, 6),
          report(6), scan(0x7003A, 7), key(KEY_F1, 0, 7), report(7)},
         {{0x07, 0x3A, 1, at(1)}, {0x07, 0x3A, 0, at(7)}}},
        {"knob turns and press are consumer usages",
         {scan(0xC00E9, 1), key(KEY_VOLUMEUP, 1, 1), report(1), scan(0xC00E9, 2), key(KEY_VOLUMEUP, 0, 2),
          report(2), scan(0xC00E2, 3), key(KEY_MUTE, 1, 3), report(3)},
         {{0x0C, 0xE9, 1, at(1)}, {0x0C, 0xE9, 0, at(2)}, {0x0C, 0xE2, 1, at(3)}}},
        {"two keys in one frame keep their own scans",
         {scan(0x700E0, 1), key(KEY_LEFTCTRL, 1, 1), scan(0x70006, 1), key(KEY_C, 1, 1), report(1)},
         {{0x07, 0xE0, 1, at(1)}, {0x07, 0x06, 1, at(1)}}},
        {"a key without a scan that was never seen is dropped", {key(KEY_A, 1, 1), report(1)}, {}},
        {"a scan never carries over a frame", {scan(0x70004, 1), report(1), key(KEY_A, 1, 2), report(2)}, {}},
        {"resynchronising releases take the key's last usage",
         {scan(0x7003A, 1), key(KEY_F1, 1, 1), report(1), dropped(4), key(KEY_F1, 0, 5), key(KEY_F2, 1, 5),
          report(5)},
         {{0x07, 0x3A, 1, at(1)}, {0x07, 0x3A, 0, at(5)}}},
        {"other events are not keys",
         {{EV_REL, REL_X, 3, at(1)},
          {EV_LED, LED_CAPSL, 1, at(1)},
          scan(0x70004, 1),
          {EV_ABS, 0, 1, at(1)},
          key(KEY_A, 1, 1),
          report(1)},
         {{0x07, 0x04, 1, at(1)}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode(c.stream), c.values) << c.name;
    }
}

} // namespace
} // namespace kestrune
