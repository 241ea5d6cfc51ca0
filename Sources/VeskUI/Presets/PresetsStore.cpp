/*
 * Keeps the state of the presets area in observable values and derives the gallery's entries, the
 * open entry, the tool chips and the totals from them. Each setter replaces one whole value;
 * setChoice may also move the selection. The derived reads are worked out again from the current
 * library and query at every call, so there is no cached result to refresh after a change.
 */
#include "VeskUI/Presets/PresetsStore.hpp"

#include "VeskUI/Services/AppServices.hpp"

#include <algorithm>

namespace kestrune {

namespace {

// Copies the documents in the entries' order, for the PresetBrowse functions, which work on
// documents and not on entries.
std::vector<PresetDocument> documentsOf(const std::vector<PresetEntry>& entries) {
    std::vector<PresetDocument> documents;
    documents.reserve(entries.size());
    for (const PresetEntry& entry : entries) {
        documents.push_back(entry.document);
    }
    return documents;
}

} // namespace

PresetsStore::PresetsStore(ConfigurationAccess configuration, PresetSelection selection,
                           AppServices& services, UuidGenerator& ids,
                           Observable<std::optional<FailureNotice>>& failureNotice,
                           std::function<PresetLibrary::Documents()> factory)
    : configuration_(std::move(configuration))
    , selection_(selection)
    , services_(services)
    , ids_(ids)
    , failureNotice_(failureNotice)
    , library_([factory = std::move(factory), &services] {
        // Runs when the library is first needed, so own presets stored before that moment are in
        // it. Later changes reach it through setLibrary.
        return std::make_unique<Observable<PresetLibrary>>(
            PresetLibrary(factory(), services.presetStorage()));
    })
    , query_(PresetQuery{.origin = PresetOrigin::factory})
    , isRevealRequested_(false) {}

// Returns a copy, so changing the result leaves the configuration as it is.
Profile PresetsStore::selectedProfile() const {
    const Configuration& configuration = configuration_.configuration.value();
    if (const Profile* selected = configuration.profile(selection_.profileID.value())) {
        return *selected;
    }
    return configuration.globalProfile();
}

void PresetsStore::setLibrary(PresetLibrary library) {
    library_->assign(std::move(library));
}

Subscription PresetsStore::observeLibrary(Observer<PresetLibrary> observer) {
    return library_->observe(std::move(observer));
}

void PresetsStore::setQuery(PresetQuery query) {
    query_.set(std::move(query));
}

Subscription PresetsStore::observeQuery(Observer<PresetQuery> observer) {
    return query_.observe(std::move(observer));
}

void PresetsStore::setSelectedEntryID(std::optional<std::string> entryID) {
    selectedEntryID_.set(std::move(entryID));
}

Subscription PresetsStore::observeSelectedEntryID(Observer<std::optional<std::string>> observer) {
    return selectedEntryID_.observe(std::move(observer));
}

void PresetsStore::setReview(std::optional<PendingPresetReview> review) {
    review_.set(std::move(review));
}

Subscription PresetsStore::observeReview(Observer<std::optional<PendingPresetReview>> observer) {
    return review_.observe(std::move(observer));
}

void PresetsStore::setChoice(std::optional<PendingPresetChoice> choice) {
    // The page opens before the choice is told, so the choice's observers find
    // its preset open.
    if (choice && !selectedEntry()) {
        // The test above is on the entry and not on the identifier, so a selected identifier that
        // the library no longer holds counts as no open page. Clearing the choice leaves the
        // selection alone.
        setSelectedEntryID(choice->entryID);
    }
    choice_.set(std::move(choice));
}

Subscription PresetsStore::observeChoice(Observer<std::optional<PendingPresetChoice>> observer) {
    return choice_.observe(std::move(observer));
}

void PresetsStore::setNotice(std::optional<PresetNotice> notice) {
    notice_.set(std::move(notice));
}

Subscription PresetsStore::observeNotice(Observer<std::optional<PresetNotice>> observer) {
    return notice_.observe(std::move(observer));
}

void PresetsStore::dismissNotice() {
    setNotice(std::nullopt);
}

void PresetsStore::setRevealRequested(bool requested) {
    isRevealRequested_.set(requested);
}

Subscription PresetsStore::observeRevealRequested(Observer<bool> observer) {
    return isRevealRequested_.observe(std::move(observer));
}

std::vector<PresetEntry> PresetsStore::entries() const {
    return library().search(query());
}

std::optional<PresetEntry> PresetsStore::selectedEntry() const {
    if (!selectedEntryID()) {
        return std::nullopt;
    }
    return library().entry(*selectedEntryID());
}

std::vector<PresetToolCount> PresetsStore::toolChips() const {
    // The tool is taken out of the query before counting. Left in, it would keep only presets that
    // use it, and the other tools would lose their chips or show lower counts.
    PresetQuery withoutTool = query();
    withoutTool.toolID.reset();
    std::vector<PresetToolCount> chips =
        PresetBrowse::rankedTools(documentsOf(library().search(withoutTool)));

    const std::optional<std::string>& selected = query().toolID;
    if (!selected ||
        std::ranges::any_of(chips, [&](const PresetToolCount& chip) { return chip.id() == *selected; })) {
        return chips;
    }
    // Reached only when a tool is selected and the other filters leave no preset using it. This
    // search keeps just the origin: if the text “a” hides the one own preset that uses the tool,
    // the tool is found here and goes last with the count 0. If no preset of the origin uses it,
    // no chip is added.
    const auto ofOrigin = documentsOf(library().search(PresetQuery{.origin = query().origin}));
    for (const PresetTool& tool : PresetBrowse::tools(ofOrigin)) {
        if (tool.id == *selected) {
            chips.push_back({tool, 0});
            break;
        }
    }
    return chips;
}

std::size_t PresetsStore::total(PresetOrigin origin) const {
    return library().count(PresetQuery{.origin = origin});
}

} // namespace kestrune
