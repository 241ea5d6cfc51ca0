/*
 * Drives the evdev stream with a scripted node instead of a real device. Each case queues raw
 * kernel events, lets one read call drain them in small or large batches, and compares what comes
 * out, times left aside. The point under test is recovery after SYN_DROPPED: the broken frame is
 * discarded, later frames are kept, and the key state is asked once the queue is empty to make up
 * the difference. A last test covers read errors, where an interrupted call is repeated and a
 * vanished device ends the stream.
 */
#include "Platform/Hid/Linux/EvdevEventStream.hpp"

#include <cerrno>
#include <deque>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

input_event rawEvent(std::uint16_t type, std::uint16_t code, std::int32_t value) {
    input_event raw{};
    raw.type = type;
    raw.code = code;
    raw.value = value;
    return raw;
}
// The usage travels in the signed value field of a scan event, page in the high half and usage in
// the low: 0x70004 is page 0x07, usage 0x04.
input_event rawScan(std::uint32_t usage) {
    return rawEvent(EV_MSC, MSC_SCAN, static_cast<std::int32_t>(usage));
}
input_event rawKey(std::uint16_t code, std::int32_t value) {
    return rawEvent(EV_KEY, code, value);
}
input_event rawReport() {
    return rawEvent(EV_SYN, SYN_REPORT, 0);
}
input_event rawDropped() {
    return rawEvent(EV_SYN, SYN_DROPPED, 0);
}

// What the stream passes on, without the times.
struct Passed {
    std::uint16_t type;
    std::uint16_t code;
    std::int32_t value;

    // Comparing whole vectors below needs this equality.
    bool operator==(const Passed&) const = default;
    // GoogleTest finds this by argument-dependent lookup, so a failed comparison prints entries
    // such as 4/4=458756 instead of raw bytes.
    friend void PrintTo(const Passed& passed, std::ostream* out) {
        *out << passed.type << '/' << passed.code << '=' << passed.value;
    }
};

// Sets one bit per key code; an empty list means no key is down.
EvdevEventStream::KeyState keyState(std::initializer_list<std::uint16_t> codes) {
    EvdevEventStream::KeyState state;
    for (const std::uint16_t code : codes) {
        state.set(code);
    }
    return state;
}

// A node whose queue the case writes: each read takes as much of it as the batch holds, as the
// kernel does, and asking the key state drops the key events still queued.
struct QueuedNode {
    std::deque<input_event> queue;
    EvdevEventStream::KeyState state;
    // Counts the queries, so that a case can demand none without a loss and exactly one with it.
    int keyStateAsked = 0;

    // The read and key state callbacks keep a pointer to this node, so it must stay in place and
    // outlive the stream made from them.
    EvdevEventStream::Source source() {
        return {.read = [this](std::span<input_event> batch) -> std::expected<std::size_t, int> {
                    if (queue.empty()) {
                        // An empty queue answers as a non-blocking descriptor does when nothing is
                        // waiting.
                        return std::unexpected(EAGAIN);
                    }
                    std::size_t count = 0;
                    // Whatever does not fit stays queued for the next read: ten events with a
                    // batch of four come out as 4, 4 and 2.
                    while (count < batch.size() && !queue.empty()) {
                        batch[count++] = queue.front();
                        queue.pop_front();
                    }
                    return count;
                },
                .keysDown =
                    [this] {
                        ++keyStateAsked;
                        // This makes the moment of the query matter. A stream that asked while
                        // frames were still queued would lose their key events, and the cases that
                        // expect those frames after a loss would fail.
                        std::erase_if(queue, [](const input_event& queued) { return queued.type == EV_KEY; });
                        return std::optional(state);
                    },
                .record =
                    [](const input_event& raw) {
                        // The time is left at its default, since the comparison does not look at
                        // it.
                        return InputEventRecord{.type = raw.type, .code = raw.code, .value = raw.value};
                    }};
    }
};

TEST(EvdevEventStreamTest, PassesWholeFramesOnAndRepairsOnlyWhatALossBroke) {
    struct Case {
        const char* name;
        // Small capacities place the batch border on purpose: with 4 the first case is cut after
        // the second frame's scan, and with 3 each frame fills a batch exactly.
        std::size_t batchCapacity;
        // The stream's starting knowledge of held keys, against which a key state asked after a
        // loss is compared.
        EvdevEventStream::KeyState downWhenOpened;
        std::vector<input_event> queued;
        // The kernel's key state once everything queued happened.
        EvdevEventStream::KeyState state;
        std::vector<Passed> passed;
        int keyStateAsked;
    };
    // In the third case A is known to be down before the loss, and the press of C falls in the
    // broken frame. B goes down and up in whole frames. The state then says A and C, so the one
    // difference is C, which is added as a press with its own report. In the fourth case A was
    // down at opening and the final state holds C alone; C's press was passed on, so A's release
    // is what gets added, after the queued frames.
    const std::vector<Case> cases = {
        {"a frame split across two reads is continued, not closed",
         4,
         {},
         {rawScan(0x70004), rawKey(KEY_A, 1), rawReport(), rawScan(0x70005), rawKey(KEY_B, 1), rawReport(),
          rawScan(0x70004), rawKey(KEY_A, 0), rawReport()},
         keyState({KEY_B}),
         {{EV_MSC, MSC_SCAN, 0x70004},
          {EV_KEY, KEY_A, 1},
          {EV_SYN, SYN_REPORT, 0},
          {EV_MSC, MSC_SCAN, 0x70005},
          {EV_KEY, KEY_B, 1},
          {EV_SYN, SYN_REPORT, 0},
          {EV_MSC, MSC_SCAN, 0x70004},
          {EV_KEY, KEY_A, 0},
          {EV_SYN, SYN_REPORT, 0}},
         0},
        {"a batch that fills up exactly is followed by another read",
         3,
         {},
         {rawScan(0x70004), rawKey(KEY_A, 1), rawReport(), rawScan(0x70004), rawKey(KEY_A, 0), rawReport()},
         {},
         {{EV_MSC, MSC_SCAN, 0x70004},
          {EV_KEY, KEY_A, 1},
          {EV_SYN, SYN_REPORT, 0},
          {EV_MSC, MSC_SCAN, 0x70004},
          {EV_KEY, KEY_A, 0},
          {EV_SYN, SYN_REPORT, 0}},
         0},
        {"after a loss in mid-batch only the broken frame goes, and the frames after it stay",
         256,
         {},
         {rawScan(0x70004), rawKey(KEY_A, 1), rawReport(), rawDropped(), rawKey(KEY_C, 1), rawReport(),
          rawScan(0x70005), rawKey(KEY_B, 1), rawReport(), rawScan(0x70005), rawKey(KEY_B, 0), rawReport()},
         keyState({KEY_A, KEY_C}),
         {{EV_MSC, MSC_SCAN, 0x70004},
          {EV_KEY, KEY_A, 1},
          {EV_SYN, SYN_REPORT, 0},
          {EV_SYN, SYN_DROPPED, 0},
          {EV_MSC, MSC_SCAN, 0x70005},
          {EV_KEY, KEY_B, 1},
          {EV_SYN, SYN_REPORT, 0},
          {EV_MSC, MSC_SCAN, 0x70005},
          {EV_KEY, KEY_B, 0},
          {EV_SYN, SYN_REPORT, 0},
          {EV_KEY, KEY_C, 1},
          {EV_SYN, SYN_REPORT, 0}},
         1},
        {"a key that went up in the loss comes up once the queue is read",
         4,
         keyState({KEY_A}),
         {rawDropped(), rawScan(0x70005), rawKey(KEY_B, 1), rawReport(), rawScan(0x70005), rawKey(KEY_B, 0),
          rawReport(), rawScan(0x70006), rawKey(KEY_C, 1), rawReport()},
         keyState({KEY_C}),
         {{EV_SYN, SYN_DROPPED, 0},
          {EV_MSC, MSC_SCAN, 0x70005},
          {EV_KEY, KEY_B, 0},
          {EV_SYN, SYN_REPORT, 0},
          {EV_MSC, MSC_SCAN, 0x70006},
          {EV_KEY, KEY_C, 1},
          {EV_SYN, SYN_REPORT, 0},
          {EV_KEY, KEY_A, 0},
          {EV_SYN, SYN_REPORT, 0}},
         1},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The state is the final one from the start, because it is not looked at until the stream
        // asks for it.
        QueuedNode node{.queue = {testCase.queued.begin(), testCase.queued.end()}, .state = testCase.state};
        EvdevEventStream stream(node.source(), testCase.downWhenOpened, testCase.batchCapacity);
        std::vector<InputEventRecord> events;
        // A single call has to empty the queue, even when that takes several batches.
        EXPECT_EQ(stream.read(events), InputNode::ReadResult::drained);
        std::vector<Passed> passed;
        for (const InputEventRecord& record : events) {
            passed.push_back({record.type, record.code, record.value});
        }
        EXPECT_EQ(passed, testCase.passed);
        EXPECT_EQ(node.keyStateAsked, testCase.keyStateAsked);
    }
}

TEST(EvdevEventStreamTest, AFailedReadEndsTheNodeAndAnInterruptedOneIsTriedAgain) {
    int reads = 0;
    EvdevEventStream stream({.read = [&](std::span<input_event>) -> std::expected<std::size_t, int> {
                                 ++reads;
                                 // The first call is interrupted and the later ones report that
                                 // the device is gone.
                                 return std::unexpected(reads == 1 ? EINTR : ENODEV);
                             },
                             .keysDown = [] { return std::optional<EvdevEventStream::KeyState>(); },
                             .record = [](const input_event&) { return InputEventRecord{}; }},
                            {});
    std::vector<InputEventRecord> events;
    EXPECT_EQ(stream.read(events), InputNode::ReadResult::gone);
    // One read would mean the interruption ended the stream; a third would mean the lost device
    // was tried again.
    EXPECT_EQ(reads, 2);
    EXPECT_TRUE(events.empty());
}

} // namespace
} // namespace kestrune
