#pragma once

#include "VeskRules/AppLanguage.hpp"
#include "VeskRules/Dictation/DictationLanguage.hpp"

#include <filesystem>
#include <optional>

namespace kestrune {

struct UserFolders;

// The three files of an on-device speech model: how the language sounds, how its words are
// spoken, and which word sequences are likely.
struct SpeechModel {
    std::filesystem::path acousticModel; // a folder
    std::filesystem::path dictionary;
    std::filesystem::path languageModel;

    bool operator==(const SpeechModel&) const = default;
};

// Finds the model of a dictation language. A model the user installed comes first:
// `<user folder>/<locale>/` holding the folder `acoustic`, `words.dict` and `language.lm.bin` (or
// `language.lm`). US English also has the model the system's package installs. Nothing is ever
// downloaded: a language without a model has none.
class SpeechModelLocator {
public:
    SpeechModelLocator(std::filesystem::path userFolder, std::filesystem::path packagedEnglish);

    // `Kestrune/speech` in the user's data folder, and the packaged model.
    static SpeechModelLocator standard(const UserFolders& folders);

    std::optional<SpeechModel> find(DictationLanguage language) const;
    // Whether any language can be recognised.
    bool hasAnyModel() const;

private:
    std::filesystem::path userFolder_;
    std::filesystem::path packagedEnglish_;
};

} // namespace kestrune
