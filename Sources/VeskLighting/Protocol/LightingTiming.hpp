#pragma once

// The timing of the lighting protocol, shared by the channel, the packet exchange and the write
// scheduler. The defaults are the keyboard's; the channel and the client take a copy, so that
// fault tests run the same code with short times.

#include <chrono>

namespace kestrune {

struct LightingTiming {
    using Duration = std::chrono::nanoseconds;

    // The watchdog on every output report of a HID channel.
    Duration sendTimeout = std::chrono::seconds(2);
    // The pause before every send attempt of a packet in a confirmed write.
    Duration interPacketDelay = std::chrono::milliseconds(15);
    // How long a confirmed write waits for the echo of one packet.
    Duration acknowledgementTimeout = std::chrono::seconds(1);
    int writeAttempts = 5;
    int readAttempts = 4;
    // The time budget of one read attempt, and the longest single wait for a reply inside it.
    Duration readAttemptDeadline = std::chrono::seconds(2);
    Duration readReplyTimeout = std::chrono::milliseconds(500);
    Duration pauseBetweenReadAttempts = std::chrono::milliseconds(60);
    // How long key-colour edits and knob lighting steps settle before they are written.
    Duration keyColorsSettleTime = std::chrono::seconds(1);
    Duration knobSettleTime = std::chrono::milliseconds(500);
    // The shortest interval between two battery reads through the lighting controller.
    Duration minimumBatteryInterval = std::chrono::seconds(60);
    // The wait before the lighting controller reopens a channel.
    Duration reopenDelay = std::chrono::seconds(2);
    // The write budget: at least this long between two writes, at most so many writes a window.
    Duration minimumWriteInterval = std::chrono::seconds(2);
    int maximumWritesPerWindow = 60;
    Duration writeBudgetWindow = std::chrono::seconds(3600);
};

} // namespace kestrune
