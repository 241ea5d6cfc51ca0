/*
 * Runs one dictation take at a time across two threads. `start` makes a run and queues `listen` on
 * the worker, which opens the microphone, feeds the decoder buffer by buffer and posts events back
 * to the main loop, where `report` passes them to the handler. The main loop steers the worker
 * only through the run's two atomic flags. The decoder outlives the take, so the next one with the
 * same model skips loading.
 */
#include "VeskDictation/SphinxSpeechRecognizer.hpp"

#include "VeskDictation/AudioLevel.hpp"
#include "VeskDictation/CepstralMeanStore.hpp"

#include <array>
#include <atomic>

namespace kestrune {
namespace {

// About 64 ms of audio: the decoder's partial words and a stop are looked at once per buffer.
constexpr std::size_t bufferFrames = 1024;

} // namespace

// One recognition, shared by the main loop (which sets the flags) and the worker (which opens the
// capture and owns it).
struct SphinxSpeechRecognizer::Run {
    std::int64_t id;
    SpeechModel model;
    std::unique_ptr<AudioCapture> capture;
    // Stopping still yields the final words; cancelling silences the run.
    std::atomic<bool> stopsListening{false};
    std::atomic<bool> isCancelled{false};
};

std::shared_ptr<SphinxSpeechRecognizer>
SphinxSpeechRecognizer::create(SpeechModelLocator models, std::shared_ptr<AudioCaptureOpening> audio,
                               SpeechBackendSource backend, Executor& mainLoop, const Clock& clock,
                               Options options) {
    return std::shared_ptr<SphinxSpeechRecognizer>(new SphinxSpeechRecognizer(
        std::move(models), std::move(audio), std::move(backend), mainLoop, clock, std::move(options)));
}

SphinxSpeechRecognizer::SphinxSpeechRecognizer(SpeechModelLocator models,
                                               std::shared_ptr<AudioCaptureOpening> audio,
                                               SpeechBackendSource backend, Executor& mainLoop,
                                               const Clock& clock, Options options)
    : models_(std::move(models))
    , audio_(std::move(audio))
    , backend_(std::move(backend))
    , mainLoop_(mainLoop)
    , clock_(clock)
    , options_(std::move(options)) {}

// The flag lets a run in progress leave its loop, so that destroying `worker_`, which goes first
// among the members, does not wait for the audio to end.
SphinxSpeechRecognizer::~SphinxSpeechRecognizer() {
    if (session_) {
        session_->run->isCancelled = true;
    }
}

DictationServiceResult SphinxSpeechRecognizer::start(const RecognitionRequest& request,
                                                     EventHandler onEvent) {
    // A new take replaces the current one, even when the language turns out to have no model.
    cancel();
    std::optional<SpeechModel> model = models_.find(request.language);
    if (!model) {
        return std::unexpected(
            DictationServiceError{DictationFailure::languageNeedsDownload(request.language)});
    }
    auto run = std::make_shared<Run>(++nextID_, std::move(*model));
    session_ = Session{run, std::move(onEvent)};
    // The lambda shares ownership of the run, because `tearDown` may drop the session's share
    // while `listen` still uses it. The bare `this` holds because `worker_` stops before the other
    // members are destroyed.
    worker_.post([this, run] { listen(*run); });
    return {};
}

void SphinxSpeechRecognizer::stop() {
    // The session stays in place after a stop, since the final event still has to find it.
    if (session_ && !session_->hasStoppedListening) {
        session_->run->stopsListening = true;
        session_->hasStoppedListening = true;
    }
}

void SphinxSpeechRecognizer::cancel() {
    if (session_) {
        ++nextID_;
        tearDown();
    }
}

void SphinxSpeechRecognizer::tearDown() {
    session_->run->isCancelled = true;
    session_.reset();
}

void SphinxSpeechRecognizer::report(std::int64_t id, const RecognitionEvent& event) {
    // Drops events that were already queued when their session was cancelled or replaced: with
    // session 3 current, an event of run 2 goes no further.
    if (!session_ || session_->run->id != id) {
        return;
    }
    // Copied because `tearDown` destroys the session that holds it, and the handler itself may
    // call `start` or `cancel`. Ending the session before the call lets a handler start the next
    // take at once.
    const EventHandler handler = session_->onEvent;
    if (event.kind() == RecognitionEvent::Kind::final || event.kind() == RecognitionEvent::Kind::failed) {
        tearDown();
    }
    handler(event);
}

void SphinxSpeechRecognizer::post(const Run& run, RecognitionEvent event) {
    if (run.isCancelled) {
        return;
    }
    // The recogniser may be gone by the time the main loop gets to this, hence the weak pointer.
    mainLoop_.post([recognizer = weak_from_this(), id = run.id, event = std::move(event)] {
        if (const auto alive = recognizer.lock()) {
            alive->report(id, event);
        }
    });
}

SpeechDecoding* SphinxSpeechRecognizer::decoderFor(const SpeechModel& model) {
    // An empty `decoderModel_` differs from every model, so a load that failed is tried again on
    // the next take.
    if (decoderModel_ != model) {
        // The old decoder is freed before the new one loads, so two models are not held in memory
        // together.
        decoder_.reset();
        if (const SpeechBackend* backend = backend_()) {
            decoder_ = backend->loadDecoder(model, options_.grammar);
        }
        decoderModel_ = decoder_ ? std::optional(model) : std::nullopt;
        if (decoder_ && options_.means) {
            // Only a newly loaded decoder is given the stored mean; a reused one goes on from what
            // it has adapted to.
            if (const auto mean = options_.means->mean(model)) {
                decoder_->startFrom(*mean);
            }
        }
    }
    return decoder_.get();
}

void SphinxSpeechRecognizer::listen(Run& run) {
    if (run.isCancelled) {
        return;
    }
    // Opened here rather than on the main loop: the sound server can take its time to answer.
    auto capture = audio_->openMicrophone();
    if (!capture) {
        post(run, RecognitionEvent::failed(DictationFailure::noMicrophone()));
        return;
    }
    run.capture = std::move(*capture);
    SpeechDecoding* decoder = decoderFor(run.model);
    if (decoder == nullptr || !decoder->begin()) {
        run.capture.reset();
        post(run, RecognitionEvent::failed(DictationFailure::recognitionFailed()));
        return;
    }
    std::array<std::int16_t, bufferFrames> buffer{};
    std::optional<ContinuousClock::time_point> lastLevel;
    std::string heard;
    while (!run.stopsListening && !run.isCancelled) {
        const auto got = run.capture->read(buffer);
        // No samples means the audio ended, which finishes the take normally with the words heard
        // so far.
        if (got && *got == 0) {
            break;
        }
        const auto samples = std::span<const std::int16_t>(buffer).first(got ? *got : 0);
        // A failed read leaves `samples` empty and skips `process`; both failures end the
        // utterance so the decoder can begin another.
        if (!got || !decoder->process(samples)) {
            // The input went away or broke: the session decides what becomes of the words heard.
            run.capture.reset();
            decoder->finish();
            post(run, RecognitionEvent::failed(DictationFailure::recognitionFailed()));
            return;
        }
        // The first buffer always reports. With a 50 ms interval and buffers handled at 0, 30 and
        // 64 ms, the first and third report a level.
        if (const auto now = clock_.now(); !lastLevel || now - *lastLevel >= options_.levelInterval) {
            lastLevel = now;
            post(run, RecognitionEvent::level(AudioLevel::meter(AudioLevel::rms(samples))));
        }
        if (std::string words = decoder->hypothesis(); words != heard) {
            heard = std::move(words);
            post(run, RecognitionEvent::partial(heard));
        }
    }
    // A cancelled run passes through here too: its utterance is ended and its mean kept, and
    // `post` drops the final event.
    run.capture.reset();
    std::string final = decoder->finish();
    if (options_.means) {
        options_.means->keep(run.model, decoder->cepstralMean());
    }
    post(run, RecognitionEvent::final(std::move(final)));
}

} // namespace kestrune
