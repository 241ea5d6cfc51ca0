/*
 * Two tagged values carry a take: an event goes into DictationSession::applying, and the effects
 * that come back tell the caller what to do. Both classes pair a kind with a variant payload, and
 * their static factories keep the two matched, so a reader checks kind() first and then calls the
 * accessor that fits it. The small structs are what those payloads hold: settings and permission
 * status go in with begin, and a recognition request comes out with startRecognition. Equality is
 * defaulted throughout, so whole events and effects compare by value.
 */
#pragma once

// What drives a dictation take (events) and what it asks of the outside world (effects).

#include "VeskRules/Dictation/Dictation.hpp"

#include <optional>
#include <span>
#include <string>
#include <variant>

namespace kestrune {

// A forward declaration is enough, because from() takes the configuration by reference and its
// source file includes the full type.
struct Configuration;

// The user's dictation settings as they were when a take began.
struct DictationSettings {
    DictationLanguage language = DictationLanguage::english;
    bool allowsServers = false;
    // Stays out of RecognitionRequest: it is read only once a transcript is in, to choose between
    // tidied and merely sanitised text.
    bool cleansText = true;

    // From the configuration; without a configured language, the interface language decides.
    static DictationSettings from(const Configuration& configuration,
                                  std::span<const std::string> preferredLanguages);

    bool operator==(const DictationSettings&) const = default;
};

// What the recogniser is started with.
struct RecognitionRequest {
    DictationLanguage language = DictationLanguage::english;
    bool allowsServers = false;

    bool operator==(const RecognitionRequest&) const = default;
};

// The permissions when a take begins: one refused, both granted, or none refused and one never asked.
struct DictationPermissionStatus {
    enum class Kind { denied, granted, notDetermined };

    // A denied status must name its permission, because DictationSession::begin dereferences
    // `refused` for this kind without checking it.
    static DictationPermissionStatus denied(DictationPermission permission) {
        return {Kind::denied, permission};
    }
    static DictationPermissionStatus granted() { return {Kind::granted, std::nullopt}; }
    // Leads to a requestPermissions effect; the answer comes back as a DictationPermissionOutcome
    // inside a permissionsResolved event.
    static DictationPermissionStatus notDetermined() { return {Kind::notDetermined, std::nullopt}; }

    Kind kind;
    std::optional<DictationPermission> refused; // for `denied`

    bool operator==(const DictationPermissionStatus&) const = default;
};

// The answer to a permission request.
struct DictationPermissionOutcome {
    // There is no kind here as in the status: an empty `refused` is itself the grant, so nothing
    // can stand for "not yet asked".
    static DictationPermissionOutcome denied(DictationPermission permission) { return {permission}; }
    static DictationPermissionOutcome granted() { return {std::nullopt}; }

    bool isGranted() const { return !refused.has_value(); }

    std::optional<DictationPermission> refused;

    bool operator==(const DictationPermissionOutcome&) const = default;
};

class DictationEvent {
public:
    // What a kind does depends on the phase of the session; one that the current phase does not
    // handle leaves the session as it was and yields no effects.
    enum class Kind {
        begin,
        permissionsResolved,
        partial,
        level,
        finalText,
        recognitionFailed,
        insertionFailed,
        release,
        stop,
        timeLimitReached,
        finalizeTimedOut,
        insertionSucceeded,
        cancel,
        dismiss
    };

    // The settings travel with the event and are stored in the session, so a configuration change
    // during a take does not reach that take.
    struct Begin {
        DictationMode mode;
        DictationSettings settings;
        DictationPermissionStatus status;
        bool operator==(const Begin&) const = default;
    };

    static DictationEvent begin(DictationMode mode, DictationSettings settings,
                                DictationPermissionStatus status) {
        return {Kind::begin, Begin{mode, settings, status}};
    }
    static DictationEvent permissionsResolved(DictationPermissionOutcome outcome) {
        return {Kind::permissionsResolved, outcome};
    }
    // Shares its payload type with finalText, so only the kind tells a provisional transcript from
    // the last one.
    static DictationEvent partial(std::string text) { return {Kind::partial, std::move(text)}; }
    // The value may lie outside 0 to 1 or not be finite; the session brings it into range while
    // listening.
    static DictationEvent level(double value) { return {Kind::level, value}; }
    static DictationEvent finalText(std::string text) { return {Kind::finalText, std::move(text)}; }
    static DictationEvent recognitionFailed(DictationFailure failure) {
        return {Kind::recognitionFailed, failure};
    }
    static DictationEvent insertionFailed(DictationFailure failure) {
        return {Kind::insertionFailed, failure};
    }
    // The empty braces give a payload of std::monostate, the first alternative, so every payload
    // accessor throws for this kind.
    static DictationEvent release() { return {Kind::release, {}}; }
    static DictationEvent stop() { return {Kind::stop, {}}; }
    static DictationEvent timeLimitReached() { return {Kind::timeLimitReached, {}}; }
    static DictationEvent finalizeTimedOut() { return {Kind::finalizeTimedOut, {}}; }
    static DictationEvent insertionSucceeded() { return {Kind::insertionSucceeded, {}}; }
    static DictationEvent cancel() { return {Kind::cancel, {}}; }
    static DictationEvent dismiss() { return {Kind::dismiss, {}}; }

    Kind kind() const { return kind_; }
    // The payload of the kinds that carry one.
    const Begin& beginning() const { return std::get<Begin>(payload_); }
    const DictationPermissionOutcome& outcome() const {
        return std::get<DictationPermissionOutcome>(payload_);
    }
    // Valid for partial and finalText; for another kind std::get throws std::bad_variant_access.
    const std::string& text() const { return std::get<std::string>(payload_); }
    double value() const { return std::get<double>(payload_); }
    // Serves both recognitionFailed and insertionFailed.
    const DictationFailure& failure() const { return std::get<DictationFailure>(payload_); }

    // A level event holding NaN is not equal even to itself, because the doubles are compared as
    // such.
    bool operator==(const DictationEvent&) const = default;

private:
    using Payload = std::variant<std::monostate, Begin, DictationPermissionOutcome, std::string, double,
                                 DictationFailure>;
    // Private because it does not check that the payload suits the kind; a new kind needs a
    // factory that pairs them.
    DictationEvent(Kind kind, Payload payload)
        : kind_(kind)
        , payload_(std::move(payload)) {}

    Kind kind_;
    Payload payload_;
};

class DictationEffect {
public:
    // Order counts within one list: where cancelTimers appears together with an effect that starts
    // a timer, it comes first, so that the new timer is left running.
    enum class Kind {
        startRecognition,
        insert,
        requestPermissions,
        stopRecognition,
        cancelRecognition,
        startTimeLimit,
        startFinalizeTimeout,
        scheduleDismiss,
        cancelTimers
    };

    static DictationEffect startRecognition(RecognitionRequest request) {
        return {Kind::startRecognition, request};
    }
    // The session passes text that is already formatted and not empty; an empty result becomes a
    // noSpeechHeard failure instead.
    static DictationEffect insert(std::string text) { return {Kind::insert, std::move(text)}; }
    static DictationEffect requestPermissions() { return {Kind::requestPermissions, {}}; }
    static DictationEffect stopRecognition() { return {Kind::stopRecognition, {}}; }
    static DictationEffect cancelRecognition() { return {Kind::cancelRecognition, {}}; }
    static DictationEffect startTimeLimit() { return {Kind::startTimeLimit, {}}; }
    static DictationEffect startFinalizeTimeout() { return {Kind::startFinalizeTimeout, {}}; }
    static DictationEffect scheduleDismiss() { return {Kind::scheduleDismiss, {}}; }
    static DictationEffect cancelTimers() { return {Kind::cancelTimers, {}}; }

    Kind kind() const { return kind_; }
    const RecognitionRequest& request() const { return std::get<RecognitionRequest>(payload_); }
    const std::string& text() const { return std::get<std::string>(payload_); }

    bool operator==(const DictationEffect&) const = default;

private:
    using Payload = std::variant<std::monostate, RecognitionRequest, std::string>;
    DictationEffect(Kind kind, Payload payload)
        : kind_(kind)
        , payload_(std::move(payload)) {}

    Kind kind_;
    Payload payload_;
};

} // namespace kestrune
