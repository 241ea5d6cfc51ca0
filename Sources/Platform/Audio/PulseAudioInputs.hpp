#pragma once

// The inputs a PulseAudio server (or PipeWire's pulse server) offers, asked for once.

#include "Platform/Audio/AudioCapture.hpp"

#include <chrono>
#include <expected>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

struct AudioInput {
    std::string name;
    // A monitor only repeats what one of the server's outputs plays.
    bool isMonitor = false;

    bool operator==(const AudioInput&) const = default;
};

struct AudioInputs {
    std::vector<AudioInput> inputs;
    std::string defaultInput;

    // The input to listen to: the default one unless it is a monitor, else the first input that
    // is not; none when only monitors exist.
    std::optional<std::string> microphone() const;

    // `server` is a pulse server address ("unix:/run/user/1000/pulse/native"); none means the
    // user's own, as the environment names it. `noServer` when none answers within `timeout`.
    static std::expected<AudioInputs, AudioCaptureError>
    list(const std::optional<std::string>& server,
         std::chrono::milliseconds timeout = std::chrono::milliseconds(1500));

    bool operator==(const AudioInputs&) const = default;
};

} // namespace kestrune
