#pragma once

// An imported configuration waiting for the user to install or cancel it after the review.

#include "Platform/Values/Uuid.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/Presets/ConfigurationReview.hpp"

#include <string>
#include <string_view>

namespace kestrune {

struct PendingConfigurationImport {
    // Fresh for each import; the review sheet is keyed by it.
    Uuid id;
    // What installing puts in place: the apps named as installed here, and server dictation off
    // unless it is on already.
    Configuration configuration;
    // The configuration as it came from the file.
    ConfigurationReview review;
    std::string fileName;
    // The file turns dictation through servers on while it is off here: the install leaves it
    // off, since that setting is only ever turned on with the user's consent in the settings.
    bool keepsServerDictationOff = false;

    // What the review says when it keeps server dictation off (a Portuguese source sentence).
    static constexpr std::string_view serverDictationKeptOff =
        "Este arquivo liga o ditado por servidores. Deixei desligado: ligue nos ajustes do Kestrune se "
        "quiser.";

    bool operator==(const PendingConfigurationImport&) const = default;
};

} // namespace kestrune
