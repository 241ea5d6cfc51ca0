#pragma once

#include "Platform/Audio/AudioCapture.hpp"

#include <optional>
#include <string>

namespace kestrune {

// Records the microphone through a PulseAudio server (or PipeWire's pulse server): the input
// `AudioInputs::microphone()` picks, converted by the server to 16 kHz mono.
class PulseAudioMicrophone final : public AudioCaptureOpening {
public:
    // None means the user's own server, as the environment names it.
    explicit PulseAudioMicrophone(std::optional<std::string> server = std::nullopt);

    std::expected<std::unique_ptr<AudioCapture>, AudioCaptureError> openMicrophone() override;

private:
    std::optional<std::string> server_;
};

} // namespace kestrune
