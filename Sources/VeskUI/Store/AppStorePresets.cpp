/*
 * Brings presets into the configuration and manages the preset library. Adding may pause twice,
 * first for a review of the content and then for a choice about conflicts; each pause is parked in
 * presets_ and resumed by confirmPresetReview or choosePresetPolicy. Both routes end in
 * performPresetAddition, which records an undo point. Importing a file instead ends in keepPreset,
 * which changes the library and leaves the configuration alone. Library edits that yield an entry
 * share takePresetChange for errors, selection and notices.
 */
#include "Platform/Files/FileSystem.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetAddition.hpp"
#include "VeskRules/Presets/PresetFileReader.hpp"
#include "VeskRules/Presets/PresetLimits.hpp"
#include "VeskRules/Presets/PresetProfiles.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Services/InstalledAppNaming.hpp"
#include "VeskUI/Store/AppStore.hpp"

#include <algorithm>

namespace kestrune {

namespace {

// extension() includes the leading dot, so one is put before the codec's extension for the
// comparison.
bool hasPresetExtension(const std::filesystem::path& file) {
    // Exactly as written, letter case included: "A.VESKPRESET" is some other file.
    return file.extension() == "." + std::string(PresetCodec::fileExtension);
}

bool isLocalFile(const std::filesystem::path& item) {
    return !PresetFileReader::isAddress(item.native());
}

} // namespace

PresetReviewContent AppStore::reviewContent(const PresetDocument& document) const {
    return PresetReviewContent::make(
        document, [this](std::string_view bundleID) { return services_.installedAppName(bundleID); });
}

void AppStore::addPreset(std::string_view entryID) {
    const std::optional<PresetEntry> entry = presets_.library().entry(entryID);
    if (!entry) {
        return;
    }
    // Factory entries skip the review and go straight to the conflict check. Other entries stop
    // here only if the review finds something that needs a look.
    if (entry->origin == PresetOrigin::factory) {
        continueAddingPreset(*entry, entry->document);
        return;
    }
    PendingPresetReview review(PendingPresetReview::Purpose::adding(*entry), reviewContent(entry->document));
    if (review.needsLook()) {
        presets_.setSelectedEntryID(std::nullopt);
        presets_.setReview(std::move(review));
        return;
    }
    continueAddingPreset(*entry, entry->document);
}

// The document is passed separately from the entry because confirmPresetReview may have removed
// risky actions from it. The entry still decides whether declared names are trusted, which holds
// for factory presets alone.
void AppStore::continueAddingPreset(const PresetEntry& entry, const PresetDocument& document) {
    std::vector<PresetConflict> conflicts = presetConflicts(configuration.value(), document);
    const bool trustsDeclaredNames = entry.origin == PresetOrigin::factory;
    if (conflicts.empty()) {
        // With no conflicts there is nothing to ask, so keepBoth is used without showing a choice.
        performPresetAddition(document, PresetAddPolicy::keepBoth, trustsDeclaredNames);
        return;
    }
    presets_.setChoice(PendingPresetChoice(entry, document, std::move(conflicts)));
}

void AppStore::choosePresetPolicy(PresetAddPolicy policy) {
    const std::optional<PendingPresetChoice> choice = presets_.choice();
    if (!choice) {
        return;
    }
    // The choice was copied above, so the parked one can be cleared before the addition runs and a
    // second call finds nothing to do.
    presets_.setChoice(std::nullopt);
    performPresetAddition(choice->document, policy, choice->trustsDeclaredNames);
}

void AppStore::cancelPresetChoice() {
    presets_.setChoice(std::nullopt);
}

void AppStore::performPresetAddition(const PresetDocument& document, PresetAddPolicy policy,
                                     bool trustsDeclaredNames) {
    // A full copy taken before apply; it is both the base of the addition and the state that undo
    // returns to.
    const Configuration before = configuration.value();
    const AppLanguage language = L10n::language();
    PresetAddition addition = addingPreset(before, document, language, policy,
                                           installedAppNaming(services_, trustsDeclaredNames), ids_);
    apply([&](const Configuration&) { return addition.configuration; });
    // A preset may add schemes without a profile. The current selection then stays, and the notice
    // falls back to the document's own name.
    if (addition.profileID) {
        selectedProfileID.set(*addition.profileID);
        selectedControl.set(std::nullopt);
    }
    // The after side is read from the store once apply has run, since canUndoPresetAddition
    // compares against the stored configuration.
    presets_.setUndoPoint(PresetUndoPoint{before, configuration.value()});
    presets_.setSelectedEntryID(std::nullopt);
    presets_.setNotice(PresetNotice::added({
        .name = addition.profileName.value_or(document.nameIn(language)),
        .hasProfile = addition.profileID.has_value(),
        .schemes = std::move(addition.addedSchemes),
        .skippedSchemes = addition.skippedSchemes,
    }));
}

bool AppStore::canUndoPresetAddition() const {
    const std::optional<PresetUndoPoint>& point = presets_.undoPoint();
    return point && point->after == configuration.value();
}

void AppStore::undoLastPresetAddition() {
    if (!canUndoPresetAddition()) {
        return;
    }
    // The snapshot is copied because the undo point holding it is cleared below.
    Configuration before = presets_.undoPoint()->before;
    apply([&](const Configuration&) { return std::move(before); });
    presets_.setUndoPoint(std::nullopt);
    presets_.setNotice(std::nullopt);
}

// Resumes whichever flow opened the review. A preview means a file import, which goes to the
// library; otherwise an existing entry is being added, which goes on to the conflict check.
void AppStore::confirmPresetReview(bool withoutRiskyActions) {
    const std::optional<PendingPresetReview> review = presets_.review();
    if (!review) {
        return;
    }
    presets_.setReview(std::nullopt);
    if (const PresetImportPreview* preview = review->purpose.preview()) {
        keepPreset(*preview, withoutRiskyActions);
        return;
    }
    const PresetEntry& entry = *review->purpose.entry();
    const PresetDocument document =
        withoutRiskyActions ? removingRiskyActions(entry.document) : entry.document;
    // Removing risky actions can leave nothing to add. That is reported as an error instead of
    // making an empty addition.
    if (document.isEmpty()) {
        setFailureMessage(PresetLibraryError::nothingLeft().userMessage());
        return;
    }
    continueAddingPreset(entry, document);
}

void AppStore::cancelPresetReview() {
    presets_.setReview(std::nullopt);
}

// On failure the error is shown, and the library, selection and notice stay as they were. On
// success the changed entry becomes the selected one; a callback that returns nullopt leaves the
// current notice in place.
bool AppStore::takePresetChange(
    const PresetLibrary::Result<PresetLibrary::Change>& change,
    const std::function<std::optional<PresetNotice>(const PresetEntry&)>& notice) {
    if (!change) {
        setFailureMessage(change.error().userMessage());
        return false;
    }
    presets_.setLibrary(change->library);
    presets_.setSelectedEntryID(change->entry.id());
    if (std::optional<PresetNotice> told = notice(change->entry)) {
        presets_.setNotice(std::move(told));
    }
    return true;
}

namespace {

std::string shownName(const PresetEntry& entry) {
    return entry.document.nameIn(L10n::language());
}

std::optional<PresetNotice> keptNotice(const PresetEntry& entry) {
    return PresetNotice::kept(shownName(entry));
}

} // namespace

void AppStore::keepPreset(const PresetImportPreview& preview, bool withoutRiskyActions) {
    takePresetChange(presets_.library().importing(preview, withoutRiskyActions), keptNotice);
}

bool AppStore::importPreset(const std::filesystem::path& file) {
    const std::expected<std::string, PresetFileError> bytes =
        PresetFileReader::read(services_.files(), file.native(), PresetLimits::maxFileBytes);
    if (!bytes) {
        setFailureMessage(bytes.error().userMessage());
        return false;
    }
    return importPresetData(*bytes, file.filename().string());
}

// Returns false only when the bytes cannot be previewed. True therefore also covers an import that
// is still waiting for its review.
bool AppStore::importPresetData(std::string_view bytes, const std::string& fileName) {
    std::expected<PresetImportPreview, PresetFileError> preview =
        PresetLibrary::previewImport(bytes, fileName);
    if (!preview) {
        setFailureMessage(preview.error().userMessage());
        return false;
    }
    PendingPresetReview review(PendingPresetReview::Purpose::keeping(*preview),
                               reviewContent(preview->document));
    if (review.needsLook()) {
        presets_.setReview(std::move(review));
    } else {
        keepPreset(*preview, false);
    }
    return true;
}

std::optional<std::filesystem::path>
AppStore::presetFileToImport(const std::vector<std::filesystem::path>& dropped) {
    // One address among the items rejects the whole drop with a message. If all are local but none
    // has the preset extension, the result is empty and no message is set; an empty drop ends the
    // same way.
    if (!std::ranges::all_of(dropped, isLocalFile)) {
        setFailureMessage(PresetFileError::notLocalFile().userMessage());
        return std::nullopt;
    }
    const auto found = std::ranges::find_if(dropped, hasPresetExtension);
    if (found == dropped.end()) {
        return std::nullopt;
    }
    return *found;
}

// Addresses are passed over here instead of rejecting the list. Only the first preset file is
// imported: for a text file followed by two presets, the first of the two is taken.
void AppStore::openPresetFiles(const std::vector<std::filesystem::path>& files) {
    const auto found = std::ranges::find_if(files, [](const std::filesystem::path& file) {
        return isLocalFile(file) && hasPresetExtension(file);
    });
    if (found == files.end()) {
        return;
    }
    presets_.setRevealRequested(true);
    importPreset(*found);
}

bool AppStore::savePresetFromProfile(const Uuid& profileID, const std::string& name, const std::string& emoji,
                                     PresetCategory category, const std::string& description,
                                     const std::string& author) {
    // Points into the stored configuration, so it must be used before anything replaces that
    // configuration.
    const Profile* profile = configuration.value().profile(profileID);
    if (profile == nullptr) {
        return false;
    }
    const PresetFromProfile made =
        PresetProfiles::from(*profile, "novo", name, emoji, category, description,
                             author.empty() ? std::nullopt : std::optional<std::string>(author));
    return takePresetChange(presets_.library().savingMine(made.document), [&](const PresetEntry& entry) {
        return PresetNotice::saved(shownName(entry), made.leftOut.size());
    });
}

void AppStore::duplicatePreset(std::string_view entryID) {
    const std::optional<PresetEntry> entry = presets_.library().entry(entryID);
    if (!entry) {
        return;
    }
    takePresetChange(presets_.library().duplicating(*entry), keptNotice);
}

// Gate for updating and deleting. An unknown id gives an empty result silently, while a factory
// entry gives one with a message, so callers need no message of their own.
std::optional<PresetEntry> AppStore::ownPresetEntry(std::string_view entryID) {
    std::optional<PresetEntry> entry = presets_.library().entry(entryID);
    if (entry && entry->origin == PresetOrigin::factory) {
        setFailureMessage(PresetLibraryError::factoryLocked().userMessage());
        return std::nullopt;
    }
    return entry;
}

void AppStore::updatePreset(std::string_view entryID, const std::string& name, const std::string& emoji,
                            PresetCategory category, const std::string& description) {
    const std::optional<PresetEntry> entry = ownPresetEntry(entryID);
    if (!entry) {
        return;
    }
    takePresetChange(presets_.library().updating(entry->document.id, name, emoji, category, description),
                     [](const PresetEntry&) { return std::nullopt; });
}

void AppStore::deletePreset(std::string_view entryID) {
    const std::optional<PresetEntry> entry = ownPresetEntry(entryID);
    if (!entry) {
        return;
    }
    // Deleting yields a whole library with no changed entry, so it cannot pass through
    // takePresetChange and handles its error here.
    PresetLibrary::Result<PresetLibrary> remaining = presets_.library().deleting(entry->document.id);
    if (!remaining) {
        setFailureMessage(remaining.error().userMessage());
        return;
    }
    presets_.setLibrary(std::move(*remaining));
    // The selection is cleared only if it pointed at the deleted preset; another selected entry
    // stays selected.
    if (presets_.selectedEntryID() == entry->id()) {
        presets_.setSelectedEntryID(std::nullopt);
    }
}

bool AppStore::exportPreset(std::string_view entryID, const std::filesystem::path& destination,
                            bool includingRiskyActions) {
    const std::optional<PresetEntry> entry = presets_.library().entry(entryID);
    if (!entry) {
        return false;
    }
    const PresetLibrary::Result<std::string> bytes =
        presets_.library().exportData(*entry, includingRiskyActions);
    if (!bytes) {
        setFailureMessage(bytes.error().userMessage());
        return false;
    }
    // The notice is set only after the write succeeds, so a failed export never announces itself
    // as done.
    if (!services_.files().writeFileAtomically(destination, *bytes)) {
        setFailureMessage(PresetLibraryError::writeFailed().userMessage());
        return false;
    }
    presets_.setNotice(PresetNotice::exported(shownName(*entry)));
    return true;
}

} // namespace kestrune
