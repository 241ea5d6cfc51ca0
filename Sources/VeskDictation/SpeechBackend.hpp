#pragma once

// What dictation asks of the sound server and of the on-device decoder. Their client libraries
// bring some twenty more libraries with them, so they live in a library of their own (VeskSpeech,
// "libkestrune-speech.so") that the application loads only once dictation needs it
// (`SpeechLibrary`) and that tests link. Across that boundary only this header's types pass.

#include "Platform/Audio/AudioCapture.hpp"
#include "Platform/Audio/AudioInputs.hpp"
#include "VeskDictation/SpeechModel.hpp"

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kestrune {

// The speech decoder over one model, for one utterance at a time. Loading a model takes a second
// or more, so one decoder serves take after take. Not thread-safe: one thread uses it.
class SpeechDecoding {
public:
    virtual ~SpeechDecoding() = default;

    // Starts an utterance, dropping one that was left unfinished.
    virtual bool begin() = 0;
    // 16 kHz mono samples.
    virtual bool process(std::span<const std::int16_t> samples) = 0;
    // The words heard so far.
    virtual std::string hypothesis() = 0;
    // Ends the utterance: the words heard in it.
    virtual std::string finish() = 0;

    // The cepstral mean that the decoder measures its input against; it adapts while it listens
    // and carries over from one utterance to the next.
    virtual std::vector<float> cepstralMean() const = 0;
    // Starts the next utterance from `mean`; false (and the mean unchanged) when it has not the
    // model's length.
    virtual bool startFrom(std::span<const float> mean) = 0;
};

struct SpeechBackend {
    // The inputs of a sound server: `server` is its address ("unix:/run/user/1000/pulse/native"),
    // none for the user's own, as the environment names it. `noServer` when none answers in time.
    std::expected<AudioInputs, AudioCaptureError> (*listInputs)(const std::optional<std::string>& server);
    // Records the input `AudioInputs::microphone()` picks, converted by the server to 16 kHz mono.
    std::unique_ptr<AudioCaptureOpening> (*microphone)(const std::optional<std::string>& server);
    // `grammar`, a JSGF grammar, limits what can be heard to its sentences in place of the model's
    // word sequences. None when the model cannot be loaded.
    std::unique_ptr<SpeechDecoding> (*loadDecoder)(const SpeechModel& model,
                                                   const std::optional<std::string>& grammar);
};

// The speech library's one exported function, which gives its backend.
inline constexpr const char* speechBackendSymbol = "kestruneSpeechBackend";
using SpeechBackendEntry = const SpeechBackend* (*)();

// Gives the backend when dictation first needs it: none when there is none to load.
using SpeechBackendSource = std::function<const SpeechBackend*()>;

} // namespace kestrune
