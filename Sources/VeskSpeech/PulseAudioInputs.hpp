#pragma once

#include "Platform/Audio/AudioCapture.hpp"
#include "Platform/Audio/AudioInputs.hpp"

#include <chrono>
#include <expected>
#include <optional>
#include <string>

namespace kestrune {

// The inputs a PulseAudio server (or PipeWire's pulse server) offers, asked for once. `server` is a
// pulse server address ("unix:/run/user/1000/pulse/native"); none means the user's own, as the
// environment names it. `noServer` when none answers within `timeout`.
std::expected<AudioInputs, AudioCaptureError>
listPulseAudioInputs(const std::optional<std::string>& server,
                     std::chrono::milliseconds timeout = std::chrono::milliseconds(1500));

} // namespace kestrune
