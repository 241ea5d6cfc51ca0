/*
 * A take is a state machine over values: applying() picks a handler by phase, and the handler
 * copies the session, changes the copy and returns it with the effects to carry out. From begin a
 * take passes through a permission prompt if one is needed, listening, finalizing when a last
 * transcript is awaited, and inserting, then returns to idle; each of these phases can also end in
 * failed. The helpers at the end build the transitions that several phases share, so that state
 * and effects stay in step.
 */
#include "VeskDictation/DictationSession.hpp"

#include "VeskDictation/DictationTextFormatter.hpp"
#include "VeskRules/Configuration/Configuration.hpp"

#include <algorithm>
#include <cmath>

namespace kestrune {

DictationSettings DictationSettings::from(const Configuration& configuration,
                                          std::span<const std::string> preferredLanguages) {
    // The values fill the struct by position, so they must follow the order of its fields; the two
    // booleans could be swapped without a compile error.
    return {configuration.effectiveDictationLanguage(preferredLanguages),
            configuration.dictationAllowsServers, configuration.dictationCleansText};
}

namespace {

using Phase = DictationPhase::Kind;
using Event = DictationEvent::Kind;
using Effect = DictationEffect;

// These failures can arrive after words were already heard, so they do not by themselves throw a
// partial transcript away.
bool typesWhatWasHeard(const DictationFailure& failure) {
    return failure.kind() == DictationFailure::Kind::recognitionFailed ||
           failure.kind() == DictationFailure::Kind::noSpeechHeard;
}

} // namespace

DictationTransition DictationSession::applying(const DictationEvent& event) const {
    // Whether a begin counts depends on isActive(), not on one phase. During an active take it
    // changes nothing, and the generation stays the same.
    if (event.kind() == Event::begin) {
        return isActive() ? DictationTransition{*this, {}} : begin(event.beginning());
    }
    switch (state_.phase.kind()) {
    case Phase::idle:
        break;
    case Phase::failed:
        // Each way into the failed phase schedules a dismissal, so leaving it cancels the timers
        // as well.
        if (event.kind() == Event::cancel || event.kind() == Event::dismiss) {
            return {reset(), {Effect::cancelTimers()}};
        }
        break;
    case Phase::requestingPermission:
        return fromRequestingPermission(event);
    case Phase::listening:
        return fromListening(event);
    case Phase::finalizing:
        return fromFinalizing(event);
    case Phase::inserting:
        return fromInserting(event);
    }
    return {*this, {}};
}

DictationTransition DictationSession::begin(const DictationEvent::Begin& begin) const {
    DictationSession next = *this;
    // Goes up with every accepted begin, even one that fails at once on a refused permission, and
    // reset() does not take it back.
    ++next.generation_;
    next.settings_ = begin.settings;
    next.releasedDuringPrompt_ = false;
    next.state_ = DictationState{};
    next.state_.mode = begin.mode;
    switch (begin.status.kind) {
    case DictationPermissionStatus::Kind::granted:
        next.state_.phase = DictationPhase::listening();
        // cancelTimers leads because a dismissal may still be scheduled from an earlier failure;
        // placed later, it would hit the new time limit too.
        return {next,
                {Effect::cancelTimers(), Effect::startTimeLimit(),
                 Effect::startRecognition({begin.settings.language, begin.settings.allowsServers})}};
    case DictationPermissionStatus::Kind::notDetermined:
        next.state_.phase = DictationPhase::requestingPermission();
        return {next, {Effect::cancelTimers(), Effect::requestPermissions()}};
    case DictationPermissionStatus::Kind::denied:
        break;
    }
    next.state_.phase = DictationPhase::failed(DictationFailure::permissionDenied(*begin.status.refused));
    return {next, {Effect::cancelTimers(), Effect::scheduleDismiss()}};
}

DictationTransition DictationSession::fromRequestingPermission(const DictationEvent& event) const {
    switch (event.kind()) {
    case Event::permissionsResolved: {
        const DictationPermissionOutcome& outcome = event.outcome();
        if (!outcome.isGranted()) {
            return failing(DictationFailure::permissionDenied(*outcome.refused),
                           {Effect::cancelTimers(), Effect::scheduleDismiss()});
        }
        // The key went up while the prompt was open, so listening now would start with nobody
        // holding it. The failed phase serves here as a notice that the permissions are in place.
        if (releasedDuringPrompt_) {
            return failing(DictationFailure::permissionsGranted(),
                           {Effect::cancelTimers(), Effect::scheduleDismiss()});
        }
        DictationSession next = *this;
        next.state_.phase = DictationPhase::listening();
        // Uses the settings stored by begin(), which is the only way into this phase, so settings_
        // has a value here.
        return {next,
                {Effect::startTimeLimit(),
                 Effect::startRecognition({settings_->language, settings_->allowsServers})}};
    }
    case Event::release:
        // The release is only noted, since the answer to the prompt decides what follows. In
        // another mode it is ignored.
        if (state_.mode == DictationMode::hold) {
            DictationSession next = *this;
            next.releasedDuringPrompt_ = true;
            return {next, {}};
        }
        break;
    case Event::stop:
    case Event::cancel:
        // Recognition has not started in this phase, so there is none to cancel.
        return {reset(), {Effect::cancelTimers()}};
    default:
        break;
    }
    return {*this, {}};
}

DictationTransition DictationSession::fromListening(const DictationEvent& event) const {
    switch (event.kind()) {
    case Event::partial: {
        DictationSession next = *this;
        next.state_.partialText = event.text();
        return {next, {}};
    }
    case Event::level: {
        DictationSession next = *this;
        // std::clamp would let NaN through, so values that are not finite become 0 first. 1.7
        // gives 1 and -0.2 gives 0, but infinity gives 0, not 1.
        next.state_.level = std::isfinite(event.value()) ? std::clamp(event.value(), 0.0, 1.0) : 0.0;
        return {next, {}};
    }
    case Event::finalText:
        // The recogniser may finish without being told to stop; the take then skips finalizing.
        return inserting(event.text());
    case Event::recognitionFailed:
        return recognitionFailed(event.failure());
    case Event::release:
        if (state_.mode == DictationMode::hold) {
            return finalizing(false);
        }
        break;
    case Event::stop:
        return finalizing(false);
    case Event::timeLimitReached:
        return finalizing(true);
    case Event::cancel:
        return {reset(), {Effect::cancelRecognition(), Effect::cancelTimers()}};
    default:
        break;
    }
    return {*this, {}};
}

DictationTransition DictationSession::fromFinalizing(const DictationEvent& event) const {
    switch (event.kind()) {
    case Event::partial: {
        DictationSession next = *this;
        next.state_.partialText = event.text();
        return {next, {}};
    }
    case Event::finalText:
        return inserting(event.text());
    case Event::recognitionFailed:
        return recognitionFailed(event.failure());
    case Event::finalizeTimedOut:
        // No final transcript came in time, so the last partial one is typed; if that is empty,
        // the take ends as noSpeechHeard.
        return inserting(state_.partialText);
    case Event::cancel:
        return {reset(), {Effect::cancelRecognition(), Effect::cancelTimers()}};
    // Level reports end here, so the level keeps the 0 that finalizing() set, and a second stop
    // does not restart the timeout.
    default:
        break;
    }
    return {*this, {}};
}

DictationTransition DictationSession::fromInserting(const DictationEvent& event) const {
    switch (event.kind()) {
    case Event::insertionSucceeded:
    // Cancelling resets the session, but no effect takes back text already handed out for
    // insertion.
    case Event::cancel:
        return {reset(), {Effect::cancelTimers()}};
    case Event::insertionFailed:
        return failing(event.failure(), {Effect::cancelTimers(), Effect::scheduleDismiss()});
    default:
        break;
    }
    return {*this, {}};
}

DictationSession DictationSession::reset() const {
    DictationSession next = *this;
    // generation_ and settings_ are kept; the next begin overwrites the settings.
    next.state_ = DictationState{};
    next.releasedDuringPrompt_ = false;
    return next;
}

DictationTransition DictationSession::failing(DictationFailure failure,
                                              std::vector<DictationEffect> effects) const {
    DictationSession next = *this;
    // The mode and hitTimeLimit carry over into the failed phase; only the text and the level are
    // cleared.
    next.state_.phase = DictationPhase::failed(failure);
    next.state_.partialText.clear();
    next.state_.level = 0;
    return {next, std::move(effects)};
}

DictationTransition DictationSession::finalizing(bool hitTimeLimit) const {
    DictationSession next = *this;
    next.state_.phase = DictationPhase::finalizing();
    next.state_.level = 0;
    next.state_.hitTimeLimit = hitTimeLimit;
    // The timeout starts before the recogniser is told to stop, so the wait for its last
    // transcript is bounded from the outset.
    return {next, {Effect::cancelTimers(), Effect::startFinalizeTimeout(), Effect::stopRecognition()}};
}

DictationTransition DictationSession::inserting(const std::string& text) const {
    std::string formatted = DictationTextFormatter::format(text, settings_ && settings_->cleansText);
    // Tested after formatting, so a transcript of nothing but spaces or control characters also
    // counts as no speech.
    if (formatted.empty()) {
        return failing(DictationFailure::noSpeechHeard(),
                       {Effect::cancelRecognition(), Effect::cancelTimers(), Effect::scheduleDismiss()});
    }
    DictationSession next = *this;
    next.state_.phase = DictationPhase::inserting();
    next.state_.partialText.clear();
    next.state_.level = 0;
    return {next,
            {Effect::cancelRecognition(), Effect::cancelTimers(), Effect::insert(std::move(formatted))}};
}

DictationTransition DictationSession::recognitionFailed(DictationFailure failure) const {
    // With "call me" heard so far, a recognitionFailed types "call me", while a failure of another
    // kind discards it. A partial text of blanks alone also goes to inserting() and comes out as
    // noSpeechHeard.
    if (typesWhatWasHeard(failure) && !state_.partialText.empty()) {
        return inserting(state_.partialText);
    }
    return failing(failure, {Effect::cancelRecognition(), Effect::cancelTimers(), Effect::scheduleDismiss()});
}

} // namespace kestrune
