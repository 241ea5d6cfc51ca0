/*
 * Gives out a constant table of functions under a C-linkage name, which can be looked up as a
 * plain, unmangled symbol. Captureless lambdas fit this library's functions and classes to the
 * table's signatures.
 */
#include "VeskSpeech/SpeechBackendEntry.hpp"

#include "VeskSpeech/PulseAudioInputs.hpp"
#include "VeskSpeech/PulseAudioMicrophone.hpp"
#include "VeskSpeech/SphinxDecoder.hpp"

extern "C" const kestrune::SpeechBackend* kestruneSpeechBackend() {
    using namespace kestrune;
    // Static, so that the returned pointer stays valid after the call.
    static constexpr SpeechBackend backend{
        .listInputs = [](const std::optional<std::string>& server) { return listPulseAudioInputs(server); },
        .microphone = [](const std::optional<std::string>& server) -> std::unique_ptr<AudioCaptureOpening> {
            return std::make_unique<PulseAudioMicrophone>(server);
        },
        .loadDecoder = [](const SpeechModel& model, const std::optional<std::string>& grammar)
            -> std::unique_ptr<SpeechDecoding> { return SphinxDecoder::load(model, grammar); },
    };
    return &backend;
}
