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

    // Follows the event node of the input device the kernel named `inputName` ("input12"), made
    // since the watch began, for up to `bound`.
    virtual void follow(const std::string& inputName, std::chrono::milliseconds bound) = 0;
    // Readable when the outcome may have changed.
    virtual int pollDescriptor() const = 0;
    // The outcome so far, without waiting.
    virtual Outcome outcome() = 0;
};

} // namespace kestrune
