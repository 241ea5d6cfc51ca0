#pragma once

// The three services a dictation take reaches the outside through.

#include "VeskDictation/DictationEvent.hpp"

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kestrune {

// Why a service refused: the dictation failure it names, or none for a failure of another kind.
struct DictationServiceError {
    std::optional<DictationFailure> failure;

    bool operator==(const DictationServiceError&) const = default;
};

using DictationServiceResult = std::expected<void, DictationServiceError>;

// What a recogniser reports: the transcript so far, the last one, an input level 0 to 1, a failure.
class RecognitionEvent {
public:
    enum class Kind { partial, final, level, failed };

    static RecognitionEvent partial(std::string text) { return {Kind::partial, std::move(text)}; }
    static RecognitionEvent final(std::string text) { return {Kind::final, std::move(text)}; }
    static RecognitionEvent level(double value) { return {Kind::level, value}; }
    static RecognitionEvent failed(DictationFailure failure) { return {Kind::failed, failure}; }

    Kind kind() const { return kind_; }
    const std::string& text() const { return std::get<std::string>(payload_); }
    double value() const { return std::get<double>(payload_); }
    const DictationFailure& failure() const { return std::get<DictationFailure>(payload_); }

    bool operator==(const RecognitionEvent&) const = default;

private:
    using Payload = std::variant<std::string, double, DictationFailure>;
    RecognitionEvent(Kind kind, Payload payload)
        : kind_(kind)
        , payload_(std::move(payload)) {}

    Kind kind_;
    Payload payload_;
};

// Called on the main loop only; every report arrives there too.
class SpeechRecognizing {
public:
    using EventHandler = std::function<void(const RecognitionEvent&)>;

    virtual ~SpeechRecognizing() = default;

    // Ends any running recognition silently, then starts one that reports through `onEvent`.
    virtual DictationServiceResult start(const RecognitionRequest& request, EventHandler onEvent) = 0;
    // Stops listening; the final transcript still comes.
    virtual void stop() = 0;
    // Tears everything down; nothing more is reported.
    virtual void cancel() = 0;
};

class DictationPermissions {
public:
    virtual ~DictationPermissions() = default;

    virtual DictationPermissionStatus status() = 0;
    // Asks for both permissions; `completion` is called once, on the main loop.
    virtual void request(std::function<void(DictationPermissionOutcome)> completion) = 0;
};

// Types text into the focused field.
class TextInserting {
public:
    virtual ~TextInserting() = default;

    virtual DictationServiceResult insert(std::string_view text) = 0;
};

} // namespace kestrune
