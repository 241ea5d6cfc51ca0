#pragma once

#include "Platform/Executors/Executor.hpp"
#include "Platform/Executors/SerialExecutor.hpp"
#include "Platform/Time/Clock.hpp"
#include "VeskDictation/DictationServices.hpp"
#include "VeskDictation/SpeechBackend.hpp"
#include "VeskDictation/SpeechModel.hpp"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kestrune {

class CepstralMeanStore;

// Dictation on the device: the microphone's audio goes to the backend's decoder on a worker thread
// of the recogniser's own, which reports the words heard after every buffer that changed them,
// the input level at most every `levelInterval`, and the final words once the audio ends. Every
// report reaches the handler on the main loop, and only while its session is the current one.
// Nothing leaves the machine, so allowing servers changes nothing here.
class SphinxSpeechRecognizer final : public SpeechRecognizing,
                                     public std::enable_shared_from_this<SphinxSpeechRecognizer> {
public:
    struct Options {
        // A JSGF grammar in place of the models' word sequences.
        std::optional<std::string> grammar = std::nullopt;
        std::chrono::milliseconds levelInterval{50};
        // Where each take's cepstral mean is kept for the next, the first after loading included;
        // none keeps nothing.
        std::shared_ptr<CepstralMeanStore> means = nullptr;
    };

    // The backend is first asked for on the worker, when a take needs a decoder.
    static std::shared_ptr<SphinxSpeechRecognizer> create(SpeechModelLocator models,
                                                          std::shared_ptr<AudioCaptureOpening> audio,
                                                          SpeechBackendSource backend, Executor& mainLoop,
                                                          const Clock& clock, Options options);
    ~SphinxSpeechRecognizer() override;
    SphinxSpeechRecognizer(const SphinxSpeechRecognizer&) = delete;
    SphinxSpeechRecognizer& operator=(const SphinxSpeechRecognizer&) = delete;

    // Fails with `languageNeedsDownload` when the language has no model (no audio is opened then).
    // A microphone that cannot be opened ends the session with a `noMicrophone` failure event.
    DictationServiceResult start(const RecognitionRequest& request, EventHandler onEvent) override;
    void stop() override;
    void cancel() override;

private:
    struct Run;
    struct Session {
        std::shared_ptr<Run> run;
        EventHandler onEvent;
        bool hasStoppedListening = false;
    };

    SphinxSpeechRecognizer(SpeechModelLocator models, std::shared_ptr<AudioCaptureOpening> audio,
                           SpeechBackendSource backend, Executor& mainLoop, const Clock& clock,
                           Options options);

    // On the worker.
    void listen(Run& run);
    SpeechDecoding* decoderFor(const SpeechModel& model);
    void post(const Run& run, RecognitionEvent event);

    // On the main loop.
    void report(std::int64_t id, const RecognitionEvent& event);
    void tearDown();

    SpeechModelLocator models_;
    std::shared_ptr<AudioCaptureOpening> audio_;
    SpeechBackendSource backend_;
    Executor& mainLoop_;
    const Clock& clock_;
    Options options_;
    std::optional<Session> session_;
    std::int64_t nextID_ = 0;
    // The worker's own: the decoder of the last model used.
    std::unique_ptr<SpeechDecoding> decoder_;
    std::optional<SpeechModel> decoderModel_;
    // Last: it stops (after the run it is in sees its cancellation) before what it uses goes.
    SerialExecutor worker_;
};

} // namespace kestrune
