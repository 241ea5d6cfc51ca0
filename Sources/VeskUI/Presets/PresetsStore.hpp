#pragma once

// Everything the presets area keeps: the library, the gallery's search and filters, the preset
// whose page is open, the review and the conflict choice waiting for the user, the notice of the
// last outcome, the undo point of the last addition, and a request to bring the area forward.
//
// Views write the query, the selection, the reveal request, and clear a pending review or choice;
// the application store's preset operations make every other change. The store reads no file after
// it is built and changes no configuration. Main loop only.
//
// Each observed field tells its observers only when its value really changes; the library tells
// them on every assignment, since a library is replaced only when something in it changed.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"
#include "VeskRules/Presets/PresetEntry.hpp"
#include "VeskRules/Presets/PresetFacets.hpp"
#include "VeskRules/Presets/PresetLibrary.hpp"
#include "VeskUI/Presets/PendingPresetChoice.hpp"
#include "VeskUI/Presets/PendingPresetReview.hpp"
#include "VeskUI/Presets/PresetNotice.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

class AppServices;

// The configuration just before and just after the last preset addition.
struct PresetUndoPoint {
    Configuration before;
    Configuration after;

    bool operator==(const PresetUndoPoint&) const = default;
};

class PresetsStore {
public:
    template <class T> using Observer = typename Observable<T>::Observer;

    // The library of the built-in presets and of the own presets in the services' storage, read
    // now and only now; the gallery starts on the built-in presets with nothing else set.
    PresetsStore(AppServices& services, PresetLibrary::Documents factory);
    PresetsStore(const PresetsStore&) = delete;
    PresetsStore& operator=(const PresetsStore&) = delete;

    const PresetLibrary& library() const { return library_.value(); }
    void setLibrary(PresetLibrary library);
    Subscription observeLibrary(Observer<PresetLibrary> observer);

    const PresetQuery& query() const { return query_.value(); }
    void setQuery(PresetQuery query);
    Subscription observeQuery(Observer<PresetQuery> observer);

    // The entry whose page is open; none shows the gallery. The query never moves it.
    const std::optional<std::string>& selectedEntryID() const { return selectedEntryID_.value(); }
    void setSelectedEntryID(std::optional<std::string> entryID);
    Subscription observeSelectedEntryID(Observer<std::optional<std::string>> observer);

    const std::optional<PendingPresetReview>& review() const { return review_.value(); }
    void setReview(std::optional<PendingPresetReview> review);
    Subscription observeReview(Observer<std::optional<PendingPresetReview>> observer);

    const std::optional<PendingPresetChoice>& choice() const { return choice_.value(); }
    // A choice that arrives while no preset's page is open (after the review of an own preset
    // closed it) opens its own preset's page first, so that it is never shown beside another one.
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

    // Not observed: read when the notice bar asks whether undo is still offered. In memory only.
    const std::optional<PresetUndoPoint>& undoPoint() const { return undoPoint_; }
    void setUndoPoint(std::optional<PresetUndoPoint> point) { undoPoint_ = std::move(point); }

    // The gallery's entries, in the library's order.
    std::vector<PresetEntry> entries() const;
    // The entry of the selected identifier, when the library still holds it.
    std::optional<PresetEntry> selectedEntry() const;
    // The filter bar's tools, most used first, among the presets the other filters leave. A
    // selected tool that they leave unused stays as a chip with the count 0, as long as some preset
    // of the current origin uses it, so that it can still be seen and turned off.
    std::vector<PresetToolCount> toolChips() const;
    // How many presets one origin has, whatever the search and the other filters.
    std::size_t total(PresetOrigin origin) const;

private:
    Observable<PresetLibrary> library_;
    Observable<PresetQuery> query_;
    Observable<std::optional<std::string>> selectedEntryID_;
    Observable<std::optional<PendingPresetReview>> review_;
    Observable<std::optional<PendingPresetChoice>> choice_;
    Observable<std::optional<PresetNotice>> notice_;
    Observable<bool> isRevealRequested_;
    std::optional<PresetUndoPoint> undoPoint_;
};

} // namespace kestrune
