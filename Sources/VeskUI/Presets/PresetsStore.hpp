#pragma once

// The presets area: the library, the gallery's search and filters, the preset
// whose page is open, the review and the conflict choice waiting for the user,
// the notice of the last outcome, the undo point of the last addition, a
// request to bring the area forward, and the operations on them.
//
// Views write the query, the selection, the reveal request, and clear a pending
// review or choice; the operations make every other change. Every failure of an
// operation becomes the window's passing notice and leaves the configuration
// and the library as they were; an unknown entry or profile is ignored without
// a word. Entry identifiers are the library's ("factory.<slug>",
// "mine.<slug>"). Main loop only.
//
// Each observed field tells its observers only when its value really changes;
// the library tells them on every assignment, since a library is replaced only
// when something in it changed.

#include "Platform/Values/Observable.hpp"
#include "Platform/Values/OnDemand.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/ControlID.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"
#include "VeskRules/Presets/PresetEntry.hpp"
#include "VeskRules/Presets/PresetFacets.hpp"
#include "VeskRules/Presets/PresetLibrary.hpp"
#include "VeskRuntime/FailureNotice.hpp"
#include "VeskUI/Presets/PendingPresetChoice.hpp"
#include "VeskUI/Presets/PendingPresetReview.hpp"
#include "VeskUI/Presets/PresetFileOutcome.hpp"
#include "VeskUI/Presets/PresetNotice.hpp"
#include "VeskUI/Services/ConfigurationAccess.hpp"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

class AppServices;
class UuidGenerator;

// What of the window an addition moves: a preset that brings a profile selects
// it.
struct PresetSelection {
    Observable<Uuid>& profileID;
    Observable<std::optional<ControlID>>& control;
};

// The configuration just before and just after the last preset addition.
struct PresetUndoPoint {
    Configuration before;
    Configuration after;

    bool operator==(const PresetUndoPoint&) const = default;
};

class PresetsStore {
public:
    template <class T> using Observer = typename Observable<T>::Observer;

    // The library of the built-in presets `factory` gives and of the own presets in the
    // services' storage, read once, when the library is first asked for (the presets opened, a
    // file imported): the built-in catalogue is the costliest part of the window's store, and a
    // window that shows no presets needs none of it. The gallery starts on the built-in presets
    // with nothing else set. Added profiles take identifiers from `ids`. Everything given outlives
    // the store.
    PresetsStore(ConfigurationAccess configuration, PresetSelection selection, AppServices& services,
                 UuidGenerator& ids, Observable<std::optional<FailureNotice>>& failureNotice,
                 std::function<PresetLibrary::Documents()> factory);
    PresetsStore(const PresetsStore&) = delete;
    PresetsStore& operator=(const PresetsStore&) = delete;

    const Observable<Configuration>& configuration() const { return configuration_.configuration; }
    AppServices& services() const { return services_; }
    // The profile being edited, which a save starts from: the selected one, else the global profile.
    Profile selectedProfile() const;

    const PresetLibrary& library() const { return library_.get().value(); }
    void setLibrary(PresetLibrary library);
    Subscription observeLibrary(Observer<PresetLibrary> observer);

    const PresetQuery& query() const { return query_.value(); }
    void setQuery(PresetQuery query);
    Subscription observeQuery(Observer<PresetQuery> observer);

    // The entry whose page is open; none shows the gallery. The query never moves
    // it.
    const std::optional<std::string>& selectedEntryID() const { return selectedEntryID_.value(); }
    void setSelectedEntryID(std::optional<std::string> entryID);
    Subscription observeSelectedEntryID(Observer<std::optional<std::string>> observer);

    const std::optional<PendingPresetReview>& review() const { return review_.value(); }
    void setReview(std::optional<PendingPresetReview> review);
    Subscription observeReview(Observer<std::optional<PendingPresetReview>> observer);

    const std::optional<PendingPresetChoice>& choice() const { return choice_.value(); }
    // A choice that arrives while no preset's page is open (after the review of
    // an own preset closed it) opens its own preset's page first, so that it is
    // never shown beside another one.
    void setChoice(std::optional<PendingPresetChoice> choice);
    Subscription observeChoice(Observer<std::optional<PendingPresetChoice>> observer);

    const std::optional<PresetNotice>& notice() const { return notice_.value(); }
    void setNotice(std::optional<PresetNotice> notice);
    Subscription observeNotice(Observer<std::optional<PresetNotice>> observer);
    // Keeps the undo point.
    void dismissNotice();

    bool isRevealRequested() const { return isRevealRequested_.value(); }
    void setRevealRequested(bool requested);
    Subscription observeRevealRequested(Observer<bool> observer);

    // Not observed: read when the notice bar asks whether undo is still offered.
    // In memory only.
    const std::optional<PresetUndoPoint>& undoPoint() const { return undoPoint_; }
    void setUndoPoint(std::optional<PresetUndoPoint> point) { undoPoint_ = std::move(point); }

    // The gallery's entries, in the library's order.
    std::vector<PresetEntry> entries() const;
    // The entry of the selected identifier, when the library still holds it.
    std::optional<PresetEntry> selectedEntry() const;
    // The filter bar's tools, most used first, among the presets the other
    // filters leave. A selected tool that they leave unused stays as a chip with
    // the count 0, as long as some preset of the current origin uses it, so that
    // it can still be seen and turned off.
    std::vector<PresetToolCount> toolChips() const;
    // How many presets one origin has, whatever the search and the other filters.
    std::size_t total(PresetOrigin origin) const;

    // Adds a library preset to the configuration: an own one that needs a look is
    // reviewed first, and one whose apps already have profiles waits for the
    // keep-both-or-replace choice. A built-in preset is never reviewed and keeps
    // the app names it declares.
    void addPreset(std::string_view entryID);
    // Finishes the pending choice; nothing without one.
    void choosePresetPolicy(PresetAddPolicy policy);
    void cancelPresetChoice();
    // Offered only while the configuration is still the one the last addition
    // left.
    bool canUndoPresetAddition() const;
    void undoLastPresetAddition();
    // Goes on from the pending review, with or without its risky actions; nothing
    // without one.
    void confirmPresetReview(bool withoutRiskyActions);
    void cancelPresetReview();
    // Reads a preset file and keeps it among the own presets, after a review when
    // it needs a look; the configuration does not change. True when the file
    // decoded, even if the review is open.
    bool importPreset(const std::filesystem::path& file);
    bool importPresetData(std::string_view bytes, const std::string& fileName);
    // The preset file among dropped items, compared by its exact extension; a
    // drop that holds an address rather than a local file is refused as a whole.
    std::optional<std::filesystem::path>
    presetFileToImport(const std::vector<std::filesystem::path>& dropped);
    // The first preset file among files opened with the application is imported
    // and the area's reveal requested; the other files are ignored. What became of
    // it, for the launch that handed it over.
    PresetFileOutcome openPresetFiles(const std::vector<std::filesystem::path>& files);
    // An empty author stores none; true when the preset was saved.
    bool savePresetFromProfile(const Uuid& profileID, const std::string& name, const std::string& emoji,
                               PresetCategory category, const std::string& description,
                               const std::string& author);
    // Any entry, built-in or own, copied among the own presets.
    void duplicatePreset(std::string_view entryID);
    // Only own presets change; a built-in one says how to make it one's own.
    void updatePreset(std::string_view entryID, const std::string& name, const std::string& emoji,
                      PresetCategory category, const std::string& description);
    void deletePreset(std::string_view entryID);
    // Built-in presets may be exported too; true when the file was written.
    bool exportPreset(std::string_view entryID, const std::filesystem::path& destination,
                      bool includingRiskyActions);
    // The review of a preset with the apps named as installed here.
    PresetReviewContent reviewContent(const PresetDocument& document) const;

private:
    ConfigurationAccess configuration_;
    PresetSelection selection_;
    AppServices& services_;
    UuidGenerator& ids_;
    Observable<std::optional<FailureNotice>>& failureNotice_;
    // Made on the first read, which a const reader may be.
    mutable OnDemand<Observable<PresetLibrary>> library_;
    Observable<PresetQuery> query_;
    Observable<std::optional<std::string>> selectedEntryID_;
    Observable<std::optional<PendingPresetReview>> review_;
    Observable<std::optional<PendingPresetChoice>> choice_;
    Observable<std::optional<PresetNotice>> notice_;
    Observable<bool> isRevealRequested_;
    std::optional<PresetUndoPoint> undoPoint_;

    void showFailure(const std::string& message);
    // The steps of an addition: conflicts first, then the addition with its undo
    // point and notice.
    void continueAddingPreset(const PresetEntry& entry, const PresetDocument& document);
    void performPresetAddition(const PresetDocument& document, PresetAddPolicy policy,
                               bool trustsDeclaredNames);
    // True when the preset is among the own ones, on disk.
    bool keepPreset(const PresetImportPreview& preview, bool withoutRiskyActions);
    // A preset file's bytes kept, or held for the person's look, or refused with the sentence shown.
    PresetFileOutcome takePresetFile(std::string_view bytes, const std::string& fileName);
    // Opens the saved, kept or duplicated entry with the notice, or shows why it
    // failed.
    bool takePresetChange(const PresetLibrary::Result<PresetLibrary::Change>& change,
                          const std::function<std::optional<PresetNotice>(const PresetEntry&)>& noticeOf);
    // The own entry, or none after saying why a built-in one cannot change.
    std::optional<PresetEntry> ownPresetEntry(std::string_view entryID);
};

} // namespace kestrune
