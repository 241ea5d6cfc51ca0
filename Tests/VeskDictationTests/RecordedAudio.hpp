#pragma once

// An audio source that plays samples in place of the microphone: a WAV file's, then either the end
// of the input or silence for ever, as fast as a microphone in a quiet room gives it.

#include "Platform/Audio/AudioCapture.hpp"

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace kestrune::testing {

// The samples of a 16-bit PCM WAV file; empty when it is not one.
std::vector<std::int16_t> samplesOf(const std::filesystem::path& wav);

class RecordedAudio final : public AudioCaptureOpening {
public:
    struct Counts {
        std::atomic<int> opened{0};
        std::atomic<int> closed{0};
        // Once the samples have all been read: the reader has heard them all by its next read.
        std::atomic<bool> playedThrough{false};
    };

    explicit RecordedAudio(std::vector<std::int16_t> samples, bool thenSilence = false)
        : samples_(std::move(samples))
        , thenSilence_(thenSilence) {}

    std::expected<std::unique_ptr<AudioCapture>, AudioCaptureError> openMicrophone() override;

    std::shared_ptr<Counts> counts = std::make_shared<Counts>();
    // When set, opening fails with it.
    std::optional<AudioCaptureError> refusal;

private:
    std::vector<std::int16_t> samples_;
    bool thenSilence_;
};

} // namespace kestrune::testing
