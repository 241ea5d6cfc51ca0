#pragma once

// Whether a program opened the event node of an input device this process made: the desktop opens
// a new keyboard a moment after udev has handled it, and what the device sends before then reaches
// no one. Watching begins when the watch is made, before the device is, so that no opening falls
// between the two; nothing waits for the outcome, which is asked when the descriptor is readable.

#include <chrono>
#include <string>

namespace kestrune {

class EventNodeOpenWatch {
public:
    enum class Outcome {
        waiting,
        // A program other than udev opened the node.
        opened,
        // The bound passed first.
        timedOut,
    };

    virtual ~EventNodeOpenWatch() = default;

    // How long the opening is waited for. The desktop learns of a node only once udev has handled
    // it, and a udev busy beside a burst of keys has been seen to take over a second to: the wait
    // for the opening begins then, and the one before it is bounded apart, for a machine whose udev
    // never handles the node.
    struct Bounds {
        // For udev to handle the node.
        std::chrono::milliseconds handling;
        // For a program to open it once udev has handled it.
        std::chrono::milliseconds opening;
    };

    // Follows the event node of the input device the kernel named `inputName` ("input12"), made
    // since the watch began, within `bounds`.
    virtual void follow(const std::string& inputName, Bounds bounds) = 0;
    // Readable when the outcome may have changed.
    virtual int pollDescriptor() const = 0;
    // The outcome so far, without waiting.
    virtual Outcome outcome() = 0;
};

} // namespace kestrune
