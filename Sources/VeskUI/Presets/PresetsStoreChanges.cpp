/*
 * Carries out the changes made through presets: adding one to the configuration, undoing that, and
 * importing, saving, duplicating, editing, deleting and exporting library entries. An addition can
 * stop twice before it touches the configuration, for a review and then for a choice between
 * conflicting profiles. Each stop parks a pending value in the store and returns, and a later
 * confirm or choose call picks it up. Library edits work on a new library value, which is put in
 * place only once the change has succeeded. A failure that is reported leaves both library and
 * configuration as they were.
 */
#include "Platform/Files/FileSystem.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetAddition.hpp"
#include "VeskRules/Presets/PresetFileReader.hpp"
#include "VeskRules/Presets/PresetLimits.hpp"
#include "VeskRules/Presets/PresetProfiles.hpp"
#include "VeskRuntime/InstalledAppNaming.hpp"
#include "VeskUI/Presets/PresetsStore.hpp"
#include "VeskUI/Presets/PresetsStrings.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <algorithm>

namespace kestrune {

namespace {

// extension() returns its leading dot, so the dot is put before the codec's extension. It sees the
// last extension only, and a file whose whole name is a dot and the extension has none by the
// standard, so it does not match.
bool hasPresetExtension(const std::filesystem::path& file) {
    // Exactly as written, letter case included: "A.VESKPRESET" is some other
    // file.
    return file.extension() == "." + std::string(PresetCodec::fileExtension);
}

// Used in two ways: a drop is refused whole when one item fails this test, while opening files
// just skips such an item.
bool isLocalFile(const std::filesystem::path& item) {
    return !PresetFileReader::isAddress(item.native());
}

} // namespace

void PresetsStore::showFailure(const std::string& message) {
    failureNotice_.set(FailureNotice::passing(message));
}

// The gate before an addition, the import of a file and the preset's page all build their review
// here, so the page lists the same lines the user is asked to confirm.
PresetReviewContent PresetsStore::reviewContent(const PresetDocument& document) const {
    return PresetReviewContent::make(
        document, [this](std::string_view bundleID) { return services_.installedAppName(bundleID); });
}

// First step of an addition. A factory entry goes straight to the conflict check; any other is
// reviewed first when its content needs a look. An unknown id does nothing and shows no message.
void PresetsStore::addPreset(std::string_view entryID) {
    const std::optional<PresetEntry> entry = library().entry(entryID);
    if (!entry) {
        return;
    }
    if (entry->origin == PresetOrigin::factory) {
        continueAddingPreset(*entry, entry->document);
        return;
    }
    PendingPresetReview review(PendingPresetReview::Purpose::adding(*entry), reviewContent(entry->document));
    if (review.needsLook()) {
        // Nothing is added yet: the addition goes on only from confirmPresetReview, which finds
        // the entry inside the pending review.
        setSelectedEntryID(std::nullopt);
        setReview(std::move(review));
        return;
    }
    continueAddingPreset(*entry, entry->document);
}

// The document comes apart from the entry because a confirmed review may hand over a copy stripped
// of its risky actions. The entry still supplies the origin.
void PresetsStore::continueAddingPreset(const PresetEntry& entry, const PresetDocument& document) {
    std::vector<PresetConflict> conflicts = presetConflicts(configuration().value(), document);
    const bool trustsDeclaredNames = entry.origin == PresetOrigin::factory;
    if (conflicts.empty()) {
        // With no conflicts there is nothing to replace, so keepBoth goes ahead without asking.
        performPresetAddition(document, PresetAddPolicy::keepBoth, trustsDeclaredNames);
        return;
    }
    setChoice(PendingPresetChoice(entry, document, std::move(conflicts)));
}

void PresetsStore::choosePresetPolicy(PresetAddPolicy policy) {
    // A copy, so the document and the flag survive the clearing of the choice below.
    const std::optional<PendingPresetChoice> pending = choice();
    if (!pending) {
        return;
    }
    setChoice(std::nullopt);
    // The policy is applied to the configuration as it stands now, not as it stood when the
    // conflicts were found.
    performPresetAddition(pending->document, policy, pending->trustsDeclaredNames);
}

void PresetsStore::cancelPresetChoice() {
    setChoice(std::nullopt);
}

void PresetsStore::performPresetAddition(const PresetDocument& document, PresetAddPolicy policy,
                                         bool trustsDeclaredNames) {
    // Serves twice: as the base the addition is computed from and as the state an undo puts back.
    const Configuration before = configuration().value();
    const AppLanguage language = L10n::language();
    PresetAddition addition = addingPreset(before, document, language, policy,
                                           installedAppNaming(services_, trustsDeclaredNames), ids_);
    // The addition already holds a whole configuration built from the snapshot, so the function
    // ignores the value it is given.
    configuration_.apply([&](const Configuration&) { return addition.configuration; });
    // A preset that made no profile leaves the selection alone. When the profile does change, the
    // selected control is cleared, since it was picked in the earlier one.
    if (addition.profileID) {
        selection_.profileID.set(*addition.profileID);
        selection_.control.set(std::nullopt);
    }
    // The second half is read back from the store after the change, so canUndoPresetAddition
    // compares with what was really stored.
    setUndoPoint(PresetUndoPoint{before, configuration().value()});
    setSelectedEntryID(std::nullopt);
    setNotice(PresetNotice::added({
        .name = addition.profileName.value_or(document.nameIn(language)),
        .hasProfile = addition.profileID.has_value(),
        .schemes = std::move(addition.addedSchemes),
        .skippedSchemes = addition.skippedSchemes,
    }));
}

// Undo holds only while the configuration equals what the addition left. Add a preset, then rename
// a profile, and the values differ, so undo is off; otherwise it would wipe out the rename as
// well.
bool PresetsStore::canUndoPresetAddition() const {
    const std::optional<PresetUndoPoint>& point = undoPoint();
    return point && point->after == configuration().value();
}

void PresetsStore::undoLastPresetAddition() {
    if (!canUndoPresetAddition()) {
        return;
    }
    // The whole snapshot goes back in place. Then the undo point is dropped, so one addition can't
    // be undone twice, along with the notice that announced it.
    Configuration before = undoPoint()->before;
    configuration_.apply([&](const Configuration&) { return std::move(before); });
    setUndoPoint(std::nullopt);
    setNotice(std::nullopt);
}

// A review has one of two purposes: keeping a preset read from a file, which ends in the library,
// or adding an entry, which goes on to the conflict check.
void PresetsStore::confirmPresetReview(bool withoutRiskyActions) {
    // A copy again: the preview and entry pointers below look into it and must outlive the cleared
    // review.
    const std::optional<PendingPresetReview> pending = review();
    if (!pending) {
        return;
    }
    setReview(std::nullopt);
    if (const PresetImportPreview* preview = pending->purpose.preview()) {
        keepPreset(*preview, withoutRiskyActions);
        return;
    }
    const PresetEntry& entry = *pending->purpose.entry();
    const PresetDocument document =
        withoutRiskyActions ? removingRiskyActions(entry.document) : entry.document;
    // Taking out the risky actions can empty a preset, for instance one whose only content is a
    // single key that runs something. It then ends with a message, before any conflict check.
    if (document.isEmpty()) {
        showFailure(PresetLibraryError::nothingLeft().userMessage());
        return;
    }
    continueAddingPreset(entry, document);
}

void PresetsStore::cancelPresetReview() {
    setReview(std::nullopt);
}

// Common ending of import, save, duplicate and update. The result is false only when the library
// refused the change. A noticeOf that returns nothing keeps the change silent and leaves an
// earlier notice standing.
bool PresetsStore::takePresetChange(
    const PresetLibrary::Result<PresetLibrary::Change>& change,
    const std::function<std::optional<PresetNotice>(const PresetEntry&)>& noticeOf) {
    if (!change) {
        showFailure(change.error().userMessage());
        return false;
    }
    // The library goes in before the selection, so whoever reacts to the new selection can already
    // find the entry.
    setLibrary(change->library);
    setSelectedEntryID(change->entry.id());
    if (std::optional<PresetNotice> told = noticeOf(change->entry)) {
        setNotice(std::move(told));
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

bool PresetsStore::keepPreset(const PresetImportPreview& preview, bool withoutRiskyActions) {
    return takePresetChange(library().importing(preview, withoutRiskyActions), keptNotice);
}

namespace {

PresetFileOutcome refusedPresetFile(PresetFileOutcome::Kind kind, std::string sentence) {
    return {kind, std::move(sentence)};
}

} // namespace

// Has four outcomes: unreadable when the bytes give no preset, awaitingReview when the content
// needs a look and nothing is stored yet, then kept or notKept as the library decides.
PresetFileOutcome PresetsStore::takePresetFile(std::string_view bytes, const std::string& fileName) {
    std::expected<PresetImportPreview, PresetFileError> preview =
        PresetLibrary::previewImport(bytes, fileName);
    if (!preview) {
        showFailure(preview.error().userMessage());
        return refusedPresetFile(PresetFileOutcome::Kind::unreadable, preview.error().userMessage());
    }
    PendingPresetReview review(PendingPresetReview::Purpose::keeping(*preview),
                               reviewContent(preview->document));
    if (review.needsLook()) {
        setReview(std::move(review));
        return refusedPresetFile(PresetFileOutcome::Kind::awaitingReview,
                                 L10n::tr(PresetsStrings::awaitingReview, fileName));
    }
    if (!keepPreset(*preview, false)) {
        // The sentence the window shows, as takePresetChange put it there.
        const std::optional<FailureNotice>& shown = failureNotice_.value();
        return refusedPresetFile(PresetFileOutcome::Kind::notKept,
                                 shown ? L10n::tr(shown->message) : std::string());
    }
    return {PresetFileOutcome::Kind::kept, {}};
}

bool PresetsStore::importPreset(const std::filesystem::path& file) {
    const std::expected<std::string, PresetFileError> bytes =
        PresetFileReader::read(services_.files(), file.native(), PresetLimits::maxFileBytes);
    if (!bytes) {
        showFailure(bytes.error().userMessage());
        return false;
    }
    return importPresetData(*bytes, file.filename().string());
}

// False means only that the bytes were not a readable preset. A file that awaits review, or one
// the library then refused, still gives true.
bool PresetsStore::importPresetData(std::string_view bytes, const std::string& fileName) {
    return takePresetFile(bytes, fileName).kind != PresetFileOutcome::Kind::unreadable;
}

std::optional<std::filesystem::path>
PresetsStore::presetFileToImport(const std::vector<std::filesystem::path>& dropped) {
    // An empty drop passes this test, finds no file below and returns nothing, without a message.
    if (!std::ranges::all_of(dropped, isLocalFile)) {
        showFailure(PresetFileError::notLocalFile().userMessage());
        return std::nullopt;
    }
    // The first match wins: of a text file followed by two presets, the first preset is returned
    // and the second ignored.
    const auto found = std::ranges::find_if(dropped, hasPresetExtension);
    if (found == dropped.end()) {
        return std::nullopt;
    }
    return *found;
}

// Takes only the first local preset file. With none in the list it returns a default outcome, with
// no message and no reveal.
PresetFileOutcome PresetsStore::openPresetFiles(const std::vector<std::filesystem::path>& files) {
    const auto found = std::ranges::find_if(files, [](const std::filesystem::path& file) {
        return isLocalFile(file) && hasPresetExtension(file);
    });
    if (found == files.end()) {
        return {};
    }
    // Requested before the read, so it is set whether the file is kept, waits for review or fails.
    setRevealRequested(true);
    const std::expected<std::string, PresetFileError> bytes =
        PresetFileReader::read(services_.files(), found->native(), PresetLimits::maxFileBytes);
    if (!bytes) {
        showFailure(bytes.error().userMessage());
        return refusedPresetFile(PresetFileOutcome::Kind::unreadable, bytes.error().userMessage());
    }
    return takePresetFile(*bytes, found->filename().string());
}

bool PresetsStore::savePresetFromProfile(const Uuid& profileID, const std::string& name,
                                         const std::string& emoji, PresetCategory category,
                                         const std::string& description, const std::string& author) {
    const Profile* profile = configuration().value().profile(profileID);
    if (profile == nullptr) {
        return false;
    }
    const PresetFromProfile made =
        PresetProfiles::from(*profile, "novo", name, emoji, category, description,
                             author.empty() ? std::nullopt : std::optional<std::string>(author));
    // The lambda borrows the local result by reference, which holds because takePresetChange calls
    // it before returning. The notice also tells how many items of the profile were left out.
    return takePresetChange(library().savingMine(made.document), [&](const PresetEntry& entry) {
        return PresetNotice::saved(shownName(entry), made.leftOut.size());
    });
}

void PresetsStore::duplicatePreset(std::string_view entryID) {
    const std::optional<PresetEntry> entry = library().entry(entryID);
    if (!entry) {
        return;
    }
    takePresetChange(library().duplicating(*entry), keptNotice);
}

// Guards update and delete. A factory entry gets a message, an unknown id just an empty result, so
// callers can stop without telling the two apart.
std::optional<PresetEntry> PresetsStore::ownPresetEntry(std::string_view entryID) {
    std::optional<PresetEntry> entry = library().entry(entryID);
    if (entry && entry->origin == PresetOrigin::factory) {
        showFailure(PresetLibraryError::factoryLocked().userMessage());
        return std::nullopt;
    }
    return entry;
}

void PresetsStore::updatePreset(std::string_view entryID, const std::string& name, const std::string& emoji,
                                PresetCategory category, const std::string& description) {
    const std::optional<PresetEntry> entry = ownPresetEntry(entryID);
    if (!entry) {
        return;
    }
    takePresetChange(library().updating(entry->document.id, name, emoji, category, description),
                     [](const PresetEntry&) { return std::nullopt; });
}

void PresetsStore::deletePreset(std::string_view entryID) {
    const std::optional<PresetEntry> entry = ownPresetEntry(entryID);
    if (!entry) {
        return;
    }
    // Deleting gives back a library and no entry, so it can't end in takePresetChange and repeats
    // its error handling here.
    PresetLibrary::Result<PresetLibrary> remaining = library().deleting(entry->document.id);
    if (!remaining) {
        showFailure(remaining.error().userMessage());
        return;
    }
    setLibrary(std::move(*remaining));
    // The entry is a local copy, so its id can still be compared once the library no longer holds
    // it. Another preset's selection stays.
    if (selectedEntryID() == entry->id()) {
        setSelectedEntryID(std::nullopt);
    }
}

// The notice comes only after the file is written. An unknown id gives false without a message;
// the other failures show one.
bool PresetsStore::exportPreset(std::string_view entryID, const std::filesystem::path& destination,
                                bool includingRiskyActions) {
    const std::optional<PresetEntry> entry = library().entry(entryID);
    if (!entry) {
        return false;
    }
    const PresetLibrary::Result<std::string> bytes = library().exportData(*entry, includingRiskyActions);
    if (!bytes) {
        showFailure(bytes.error().userMessage());
        return false;
    }
    if (!services_.files().writeFileAtomically(destination, *bytes)) {
        showFailure(PresetLibraryError::writeFailed().userMessage());
        return false;
    }
    setNotice(PresetNotice::exported(shownName(*entry)));
    return true;
}

} // namespace kestrune
