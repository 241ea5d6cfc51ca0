#pragma once

// The values that describe dictation to the rest of the program: what can go wrong, where a take
// stands, and what the heads-up display shows of it.

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/AppLanguage.hpp"
#include "VeskRules/Dictation/DictationLanguage.hpp"
#include "VeskRules/Dictation/DictationMode.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace kestrune {

std::string title(DictationMode mode);
std::string caption(DictationMode mode);
std::string_view symbolName(DictationMode mode);

// The dictation language that follows an interface language (resolved against the preferred
// languages when it is `system`): the language to dictate in when none is chosen.
DictationLanguage dictationLanguage(AppLanguage following, std::span<const std::string> preferredLanguages);

// The language's own name ("Español"), never translated.
std::string_view nativeName(DictationLanguage language);

// The two permissions dictation needs.
KESTRUNE_ENUM(DictationPermission, microphone, speechRecognition);

class DictationFailure {
public:
    enum class Kind {
        permissionDenied,
        languageUnsupported,
        languageNeedsDownload,
        permissionsGranted,
        noMicrophone,
        noSpeechHeard,
        recognitionFailed,
        cannotType
    };

    static DictationFailure permissionDenied(DictationPermission permission) {
        return DictationFailure(Kind::permissionDenied, permission);
    }
    static DictationFailure languageUnsupported(DictationLanguage language) {
        return DictationFailure(Kind::languageUnsupported, language);
    }
    static DictationFailure languageNeedsDownload(DictationLanguage language) {
        return DictationFailure(Kind::languageNeedsDownload, language);
    }
    static DictationFailure permissionsGranted() { return DictationFailure(Kind::permissionsGranted, {}); }
    static DictationFailure noMicrophone() { return DictationFailure(Kind::noMicrophone, {}); }
    static DictationFailure noSpeechHeard() { return DictationFailure(Kind::noSpeechHeard, {}); }
    static DictationFailure recognitionFailed() { return DictationFailure(Kind::recognitionFailed, {}); }
    static DictationFailure cannotType() { return DictationFailure(Kind::cannotType, {}); }

    Kind kind() const { return kind_; }
    // The refused permission of `permissionDenied`; the language of the two language cases.
    std::optional<DictationPermission> permission() const;
    std::optional<DictationLanguage> language() const;

    // The sentence for the user, translated; a language is named in its own tongue.
    std::string message() const;
    // True for `permissionsGranted` alone: the notice that ends a first permission request.
    bool isInformational() const { return kind_ == Kind::permissionsGranted; }

    bool operator==(const DictationFailure&) const = default;

private:
    using Payload = std::variant<std::monostate, DictationPermission, DictationLanguage>;
    DictationFailure(Kind kind, Payload payload)
        : kind_(kind)
        , payload_(payload) {}

    Kind kind_;
    Payload payload_;
};

class DictationPhase {
public:
    enum class Kind { idle, requestingPermission, listening, finalizing, inserting, failed };

    static DictationPhase idle() { return DictationPhase(Kind::idle); }
    static DictationPhase requestingPermission() { return DictationPhase(Kind::requestingPermission); }
    static DictationPhase listening() { return DictationPhase(Kind::listening); }
    static DictationPhase finalizing() { return DictationPhase(Kind::finalizing); }
    static DictationPhase inserting() { return DictationPhase(Kind::inserting); }
    static DictationPhase failed(DictationFailure failure) { return DictationPhase(failure); }

    Kind kind() const { return kind_; }
    // The failure of a `failed` phase.
    const std::optional<DictationFailure>& failure() const { return failure_; }
    bool isActive() const;

    bool operator==(const DictationPhase&) const = default;

private:
    explicit DictationPhase(Kind kind)
        : kind_(kind) {}
    explicit DictationPhase(DictationFailure failure)
        : kind_(Kind::failed)
        , failure_(failure) {}

    Kind kind_;
    std::optional<DictationFailure> failure_;
};

struct DictationLimits {
    // The number the time-limit sentence shows.
    static constexpr int maximumSeconds = 60;
};

// What the dictation heads-up display shows.
struct DictationState {
    static constexpr std::size_t shownWordCount = 7;

    DictationPhase phase = DictationPhase::idle();
    DictationMode mode = DictationMode::hold;
    std::string partialText;
    double level = 0; // 0 to 1
    bool hitTimeLimit = false;

    bool isVisible() const { return phase.kind() != DictationPhase::Kind::idle; }
    bool isListening() const { return phase.kind() == DictationPhase::Kind::listening; }
    std::string title() const;
    std::string detail() const;

    // The last `count` words of the text joined by single spaces, after "…" when words were left out.
    static std::string lastWords(std::string_view text, std::size_t count);

    bool operator==(const DictationState&) const = default;
};

} // namespace kestrune
