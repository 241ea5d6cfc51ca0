#pragma once

// Rebuilds a lighting failure's sentence in one language from the lighting message keys, with
// arguments taken from the failure's fields. Nested sentences (the cause of a stopped write, what
// the one undo achieved, what to do next) are rebuilt the same way; causes that the lighting client
// already worded in Portuguese are recognised by their shape.

#include "VeskRules/AppLanguage.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

class LightingFailure;
class LightingTransportError;
class WriteRecovery;

class LightsErrorSpeaker {
public:
    explicit LightsErrorSpeaker(AppLanguage language)
        : language_(language) {}

    // The sentence for the failure; none for a failure that has no message key.
    std::optional<std::string> describe(const LightingFailure& failure) const;

    std::string text(const LightingTransportError& error) const;
    // What the undo achieved, after a lighting-block write and after a colour-table write.
    std::string sentence(const WriteRecovery& recovery) const;
    std::string tableSentence(const WriteRecovery& recovery) const;

    // A cause the client worded in Portuguese, in this language; unchanged when its shape is unknown.
    std::string translatedCause(std::string_view cause) const;
    std::string translatedTransportCause(std::string_view cause) const;

private:
    AppLanguage language_;
};

} // namespace kestrune
