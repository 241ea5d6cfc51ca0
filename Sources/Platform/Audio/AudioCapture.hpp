#pragma once

// Recording from an input, in the one format speech recognition wants: 16 kHz, one channel,
// signed 16-bit samples. The sound server converts whatever the input delivers.

#include "Platform/Values/EnumTable.hpp"

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <span>

namespace kestrune {

// Why an input could not be opened, or stopped delivering: no sound server answers, it has no
// input that hears the room (only the monitors of its outputs), or it refused or broke the stream.
KESTRUNE_ENUM(AudioCaptureError, noServer, noMicrophone, failed);

class AudioCapture {
public:
    static constexpr int sampleRate = 16'000;

    virtual ~AudioCapture() = default;

    // Blocks until `samples` is full or the input ends: how many samples were written, 0 once
    // the input has ended (a recording that is played back has an end; a microphone does not).
    virtual std::expected<std::size_t, AudioCaptureError> read(std::span<std::int16_t> samples) = 0;
};

class AudioCaptureOpening {
public:
    virtual ~AudioCaptureOpening() = default;

    // Starts recording from the microphone; recording stops when the capture is destroyed.
    virtual std::expected<std::unique_ptr<AudioCapture>, AudioCaptureError> openMicrophone() = 0;
};

} // namespace kestrune
