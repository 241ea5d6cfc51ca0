/*
 * Connects the dictation session, which decides, to the services and timers, which act. Key
 * actions, timer expiries and service results all become events that pass through send; it applies
 * them to session_, reports a changed state and runs the resulting effects. Those effects start
 * work whose results come back as further events. Work that finishes later returns through
 * sendFor, which compares generations, while direct calls and the insertion result go straight to
 * send.
 */
#include "VeskDictation/DictationController.hpp"

namespace kestrune {

std::shared_ptr<DictationController>
DictationController::create(Services services, std::function<DictationSettings()> settings,
                            Executor& mainLoop, Timing timing,
                            std::function<void(const DictationState&)> onChange) {
    // The constructor is private, so std::make_shared cannot reach it. The object must be owned by
    // a shared_ptr from the start, because weak_from_this gives an empty pointer otherwise and
    // every timer and callback would do nothing.
    return std::shared_ptr<DictationController>(new DictationController(
        std::move(services), std::move(settings), mainLoop, timing, std::move(onChange)));
}

DictationController::DictationController(Services services, std::function<DictationSettings()> settings,
                                         Executor& mainLoop, Timing timing,
                                         std::function<void(const DictationState&)> onChange)
    : services_(std::move(services))
    , settings_(std::move(settings))
    , mainLoop_(mainLoop)
    , timing_(timing)
    , onChange_(std::move(onChange)) {}

void DictationController::Timers::cancelAll() {
    for (TimerHandle* timer : {&explanation, &timeLimit, &finalize, &dismiss}) {
        // Each handle is also replaced by an empty one, so no handle of a cancelled timer is left
        // behind for the next take.
        timer->cancel();
        *timer = TimerHandle();
    }
}

void DictationController::beginHold() {
    // A hold that begins during an active take is ignored, so it neither restarts that take nor
    // changes its mode.
    if (!session_.isActive()) {
        begin(DictationMode::hold);
    }
}

void DictationController::endHold() {
    // Sent without checking for an active take or its mode; what a release means is left to the
    // session.
    send(DictationEvent::release());
}

void DictationController::toggle() {
    if (session_.isActive()) {
        send(DictationEvent::stop());
    } else {
        begin(DictationMode::toggle);
    }
}

void DictationController::cancel() {
    send(DictationEvent::cancel());
}

void DictationController::begin(DictationMode mode) {
    const DictationSettings settings = settings_();
    // Settings and permission status are both sampled here and travel inside the event, so the
    // session asks no service itself.
    send(DictationEvent::begin(mode, settings, services_.permissions->status()));
}

// The new session is stored before the observer or any effect runs, because both can lead back
// into send and must find the current state. Insertion does so at once: its result is applied by a
// nested send while this loop is still going through its own effects, which is why they are held
// in a local transition.
void DictationController::send(const DictationEvent& event) {
    DictationTransition transition = session_.applying(event);
    const bool changed = transition.session.state() != session_.state();
    session_ = std::move(transition.session);
    if (changed && onChange_) {
        onChange_(session_.state());
    }
    // Read after session_ is replaced, so that effects carry the number sendFor will compare with,
    // not that of the previous session.
    const std::int64_t generation = session_.generation();
    for (const DictationEffect& effect : transition.effects) {
        run(effect, generation);
    }
}

void DictationController::sendFor(std::int64_t generation, const DictationEvent& event) {
    // A timer made for generation 3 that fires when the session is at 4 is dropped here.
    if (session_.generation() == generation) {
        send(event);
    }
}

void DictationController::run(const DictationEffect& effect, std::int64_t generation) {
    switch (effect.kind()) {
    case DictationEffect::Kind::startRecognition:
        startRecognition(effect.request(), generation);
        return;
    case DictationEffect::Kind::insert:
        insert(effect.text());
        return;
    case DictationEffect::Kind::requestPermissions:
        // The system request waits for the explanation delay, and its answer may come much later
        // still. Both steps capture only the weak pointer, as a captured self would keep the
        // controller alive until the user answers. The generation is compared when the outcome
        // arrives, not when the request is made.
        timers_.explanation =
            mainLoop_.postAfter(timing_.explanationDelay, [weak = weak_from_this(), generation] {
                const auto self = weak.lock();
                if (!self) {
                    return;
                }
                self->services_.permissions->request([weak, generation](DictationPermissionOutcome outcome) {
                    if (const auto controller = weak.lock()) {
                        controller->sendFor(generation, DictationEvent::permissionsResolved(outcome));
                    }
                });
            });
        return;
    case DictationEffect::Kind::stopRecognition:
        services_.recognizer->stop();
        return;
    case DictationEffect::Kind::cancelRecognition:
        services_.recognizer->cancel();
        return;
    case DictationEffect::Kind::startTimeLimit:
        timers_.timeLimit = after(timing_.timeLimit, DictationEvent::timeLimitReached(), generation);
        return;
    case DictationEffect::Kind::startFinalizeTimeout:
        timers_.finalize = after(timing_.finalizeTimeout, DictationEvent::finalizeTimedOut(), generation);
        return;
    case DictationEffect::Kind::scheduleDismiss:
        timers_.dismiss = after(timing_.noticeDuration, DictationEvent::dismiss(), generation);
        return;
    case DictationEffect::Kind::cancelTimers:
        // Effects run in the order the session lists them, so a timer started before this one in
        // the same list is cancelled as well.
        timers_.cancelAll();
        return;
    }
}

TimerHandle DictationController::after(std::chrono::milliseconds delay, DictationEvent event,
                                       std::int64_t generation) {
    // The timer owns its copy of the event, since the caller's is gone by the time it fires.
    return mainLoop_.postAfter(delay, [weak = weak_from_this(), event = std::move(event), generation] {
        if (const auto self = weak.lock()) {
            self->sendFor(generation, event);
        }
    });
}

namespace {

// Translates the recogniser's events into the session's. A failure leaves the switch by break, so
// the return after it covers each path through the function.
DictationEvent sessionEvent(const RecognitionEvent& event) {
    switch (event.kind()) {
    case RecognitionEvent::Kind::partial:
        return DictationEvent::partial(event.text());
    case RecognitionEvent::Kind::final:
        return DictationEvent::finalText(event.text());
    case RecognitionEvent::Kind::level:
        return DictationEvent::level(event.value());
    case RecognitionEvent::Kind::failed:
        break;
    }
    return DictationEvent::recognitionFailed(event.failure());
}

} // namespace

void DictationController::startRecognition(const RecognitionRequest& request, std::int64_t generation) {
    const DictationServiceResult started = services_.recognizer->start(
        request, [weak = weak_from_this(), generation](const RecognitionEvent& event) {
            if (const auto self = weak.lock()) {
                self->sendFor(generation, sessionEvent(event));
            }
        });
    // A start that fails at once is reported by the same event as a failure during listening, so
    // the session handles both alike. An error that names no failure becomes the general
    // recognitionFailed.
    if (!started) {
        sendFor(generation, DictationEvent::recognitionFailed(
                                started.error().failure.value_or(DictationFailure::recognitionFailed())));
    }
}

void DictationController::insert(const std::string& text) {
    // The inserter's result is returned directly, so nothing is waited for and no generation is
    // compared. An error without a failure of its own is reported as cannotType.
    const DictationServiceResult inserted = services_.inserter->insert(text);
    if (inserted) {
        send(DictationEvent::insertionSucceeded());
    } else {
        send(DictationEvent::insertionFailed(
            inserted.error().failure.value_or(DictationFailure::cannotType())));
    }
}

} // namespace kestrune
