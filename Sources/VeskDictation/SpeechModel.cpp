/*
 * Turns a dictation language into the paths of a model that is on disk, or into nothing. The
 * user's folder is tried first and the packaged English model last. Each lookup asks the file
 * system again and keeps no result, so a model installed while the program runs is found by the
 * next call.
 */
#include "VeskDictation/SpeechModel.hpp"

#include "Platform/Files/UserFolders.hpp"
#include "Platform/Values/EnumTable.hpp"

#include <system_error>

namespace kestrune {
namespace fs = std::filesystem;
namespace {

// The acoustic model is a folder, so its `mdef` file stands in for it. The error_code overloads
// make an unreadable path count as absent instead of throwing.
bool isComplete(const SpeechModel& model) {
    std::error_code error;
    return fs::is_regular_file(model.acousticModel / "mdef", error) &&
           fs::is_regular_file(model.dictionary, error) && fs::is_regular_file(model.languageModel, error);
}

std::optional<SpeechModel> installedBy(const fs::path& userFolder, DictationLanguage language) {
    const fs::path folder = userFolder / std::string(rawValue(language));
    // The order decides: with both files present, `language.lm.bin` is taken.
    for (const char* languageModel : {"language.lm.bin", "language.lm"}) {
        if (SpeechModel model{folder / "acoustic", folder / "words.dict", folder / languageModel};
            isComplete(model)) {
            return model;
        }
    }
    return std::nullopt;
}

} // namespace

SpeechModelLocator::SpeechModelLocator(fs::path userFolder, fs::path packagedEnglish)
    : userFolder_(std::move(userFolder))
    , packagedEnglish_(std::move(packagedEnglish)) {}

SpeechModelLocator SpeechModelLocator::standard(const UserFolders& folders) {
    return SpeechModelLocator(folders.dataHome / "Kestrune" / "speech",
                              "/usr/share/pocketsphinx/model/en-us");
}

std::optional<SpeechModel> SpeechModelLocator::find(DictationLanguage language) const {
    if (auto installed = installedBy(userFolder_, language)) {
        return installed;
    }
    // The packaged model knows English only, so another language must stop here rather than be
    // decoded with it.
    if (language != DictationLanguage::english) {
        return std::nullopt;
    }
    SpeechModel packaged{packagedEnglish_ / "en-us", packagedEnglish_ / "cmudict-en-us.dict",
                         packagedEnglish_ / "en-us.lm.bin"};
    if (!isComplete(packaged)) {
        return std::nullopt;
    }
    return packaged;
}

bool SpeechModelLocator::hasAnyModel() const {
    for (DictationLanguage language : allCases<DictationLanguage>()) {
        if (find(language)) {
            return true;
        }
    }
    return false;
}

} // namespace kestrune
