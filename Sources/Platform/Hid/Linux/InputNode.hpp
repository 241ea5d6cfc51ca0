#pragma once

// One opened input event node (`/dev/input/eventN`), seen only as far as reading keys needs it, so
// that the reading and decoding above it run against recorded streams in tests. The real node
// (`EvdevInputNode`) reads the kernel's node straight.

#include "Platform/Time/Clock.hpp"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <vector>

namespace kestrune {

// One kernel input event, stamped on the continuous clock.
struct InputEventRecord {
    std::uint16_t type = 0;
    std::uint16_t code = 0;
    std::int32_t value = 0;
    ContinuousClock::time_point time{};

    bool operator==(const InputEventRecord&) const = default;
};

struct InputNodeCapabilities {
    std::vector<std::uint16_t> keys;
    std::vector<std::uint16_t> relativeAxes;
    std::vector<std::uint16_t> leds = {};

    bool operator==(const InputNodeCapabilities&) const = default;
};

class InputNode {
public:
    enum class ReadResult {
        // Everything waiting was read; more may come.
        drained,
        // The device is gone (unplugged): nothing more will come.
        gone,
    };

    virtual ~InputNode() = default;

    // Readable when events wait; for the input thread's poll.
    virtual int pollDescriptor() const = 0;
    // Appends every event waiting, in order: the input thread waits on the node edge-triggered,
    // so what a read leaves behind is not told of again until more arrives. After events were lost
    // the node appends `SYN_DROPPED`, the whole frames that came after the loss, then the changes
    // that bring the key state up to date, closed by a `SYN_REPORT`.
    virtual ReadResult read(std::vector<InputEventRecord>& events) = 0;

    // Takes the node for this process alone (`EVIOCGRAB`), or gives it back; 0 or the errno
    // (`EBUSY` when another program holds it).
    virtual int setGrabbed(bool grabbed) = 0;
    // Turns one of the keyboard's LEDs on or off, as the desktop asked of the device that stands in
    // for the node; 0 or the errno.
    virtual int setLed(std::uint16_t code, bool isOn) = 0;
    // What the node can send, for a virtual device that stands in for it.
    virtual InputNodeCapabilities capabilities() const = 0;
    // The keys the kernel holds down on the node now (`EVIOCGKEY`), counting presses not read yet;
    // the errno when it cannot tell. Reading goes on unchanged: no event is dropped by asking, and
    // asking takes no longer than the question, as the input thread asks in the midst of bursts.
    virtual std::expected<std::vector<std::uint16_t>, int> keysDown() const = 0;
};

class InputNodeOpener {
public:
    virtual ~InputNodeOpener() = default;

    // Opens close-on-exec and non-blocking, for reading and, where allowed, for setting LEDs; the
    // error is the `errno` of the failure.
    virtual std::expected<std::unique_ptr<InputNode>, int> open(const std::filesystem::path& node) = 0;
};

} // namespace kestrune
