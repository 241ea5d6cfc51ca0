/*
 * Opens a blocking recording stream on the input chosen from the server's list. `openMicrophone`
 * asks for that list at each call, so a changed choice of input counts from the next opening, and
 * hands the stream to a `PulseAudioCapture`, which owns and frees it.
 */
#include "VeskSpeech/PulseAudioMicrophone.hpp"

#include "VeskSpeech/PulseAudioInputs.hpp"

#include <pulse/simple.h>

namespace kestrune {
namespace {

// About 64 ms of audio per delivery: a stop or cancel is seen within one of them.
constexpr std::uint32_t fragmentBytes = 1024 * sizeof(std::int16_t);

class PulseAudioCapture final : public AudioCapture {
public:
    explicit PulseAudioCapture(pa_simple* stream)
        : stream_(stream) {}
    ~PulseAudioCapture() override { pa_simple_free(stream_); }
    PulseAudioCapture(const PulseAudioCapture&) = delete;
    PulseAudioCapture& operator=(const PulseAudioCapture&) = delete;

    std::expected<std::size_t, AudioCaptureError> read(std::span<std::int16_t> samples) override {
        // Pulse refuses a read of zero bytes, which would otherwise come back as a failure.
        if (samples.empty()) {
            return 0;
        }
        if (pa_simple_read(stream_, samples.data(), samples.size_bytes(), nullptr) < 0) {
            return std::unexpected(AudioCaptureError::failed);
        }
        // The read blocks until the whole span is filled, so success always means the full count.
        return samples.size();
    }

private:
    pa_simple* stream_;
};

} // namespace

PulseAudioMicrophone::PulseAudioMicrophone(std::optional<std::string> server)
    : server_(std::move(server)) {}

std::expected<std::unique_ptr<AudioCapture>, AudioCaptureError> PulseAudioMicrophone::openMicrophone() {
    const auto inputs = listPulseAudioInputs(server_);
    if (!inputs) {
        return std::unexpected(inputs.error());
    }
    const std::optional<std::string> microphone = inputs->microphone();
    if (!microphone) {
        return std::unexpected(AudioCaptureError::noMicrophone);
    }
    // Native byte order, so that the bytes land in the caller's `std::int16_t` span without
    // conversion.
    const pa_sample_spec format{PA_SAMPLE_S16NE, AudioCapture::sampleRate, 1};
    constexpr auto serverChooses = static_cast<std::uint32_t>(-1);
    // Only the last field, the fragment size, is ours: 2048 bytes, or 1024 samples.
    const pa_buffer_attr buffering{serverChooses, serverChooses, serverChooses, serverChooses, fragmentBytes};
    pa_simple* stream =
        pa_simple_new(server_ ? server_->c_str() : nullptr, "Kestrune", PA_STREAM_RECORD, microphone->c_str(),
                      "Dictation", &format, nullptr, &buffering, nullptr);
    if (stream == nullptr) {
        return std::unexpected(AudioCaptureError::failed);
    }
    return std::make_unique<PulseAudioCapture>(stream);
}

} // namespace kestrune
