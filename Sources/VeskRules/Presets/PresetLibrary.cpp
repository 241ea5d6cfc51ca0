/*
 * Holds the built-in presets together with the user's own and keeps the own ones in a store.
 * Construction reads the stored presets once; after that, lookups and searches work on the lists
 * in memory. Saving, updating and deleting leave this object as it is: they change the store first
 * and, only if that succeeds, return a changed copy, which the caller must use from then on.
 * Copies share the built-in list and the store. Importing starts with a preview and ends in the
 * same saving path as duplicating.
 */
#include "VeskRules/Presets/PresetLibrary.hpp"

#include "VeskRules/AppIdentity.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetLimits.hpp"
#include "VeskRules/Presets/PresetNameOrder.hpp"
#include "VeskRules/Presets/PresetSlug.hpp"
#include "VeskRules/Presets/PresetValidator.hpp"

#include <algorithm>
#include <set>

namespace kestrune {

namespace {

std::string nameInForce(const PresetDocument& document) {
    return document.nameIn(L10n::language());
}

std::vector<PresetEntry> wrapped(const std::vector<PresetDocument>& documents, PresetOrigin origin) {
    std::vector<PresetEntry> entries;
    entries.reserve(documents.size());
    for (const PresetDocument& document : documents) {
        entries.push_back({document, origin});
    }
    return entries;
}

std::unexpected<PresetLibraryError> failure(PresetLibraryError error) {
    return std::unexpected(std::move(error));
}

// The first document of each id: the list itself when no id repeats, which is what the built-in
// catalogue holds, so that the library shares it instead of copying it.
PresetLibrary::Documents firstOfEachID(PresetLibrary::Documents documents) {
    // A null list becomes an empty one, so the rest of the class can dereference it without a
    // check.
    if (documents == nullptr) {
        return std::make_shared<const std::vector<PresetDocument>>();
    }
    std::set<std::string_view> seen;
    const bool repeats = std::ranges::any_of(
        *documents, [&](const PresetDocument& document) { return !seen.insert(document.id).second; });
    if (!repeats) {
        return documents;
    }
    // The first pass stopped at the first repeat and left its ids behind; without clearing, those
    // documents would be taken for duplicates and lost.
    seen.clear();
    std::vector<PresetDocument> first;
    for (const PresetDocument& document : *documents) {
        if (seen.insert(document.id).second) {
            first.push_back(document);
        }
    }
    return std::make_shared<const std::vector<PresetDocument>>(std::move(first));
}

} // namespace

PresetLibrary::PresetLibrary(Documents factory, std::shared_ptr<PresetStoring> store)
    : factory_(firstOfEachID(std::move(factory)))
    , store_(std::move(store)) {
    auto stored = store_->readAll();
    if (!stored) {
        return; // nothing to show; the folder is left as it is
    }
    for (StoredPreset& preset : *stored) {
        auto decoded = PresetCodec::decode(preset.data);
        if (!decoded) {
            // The slug is remembered so that a later save counts it as taken and does not pick the
            // name of a file that could not be decoded.
            unusableFiles_.push_back(std::move(preset.slug));
            continue;
        }
        // The file's slug replaces whatever id the document carries, so updating and deleting
        // reach the file it came from.
        decoded->document.id = std::move(preset.slug);
        mine_.push_back(std::move(decoded->document));
    }
}

// A preset tied to no app is usable anywhere; otherwise one app that exists on Linux is enough.
bool PresetLibrary::isUsableHere(const PresetDocument& document) {
    return document.apps.empty() || std::ranges::any_of(document.apps, [](const AppReference& app) {
               return AppIdentity::existsOnLinux(app.bundleID);
           });
}

// Own presets come first, sorted by name, then the built-in ones by category and name. Each group
// is partitioned after sorting, so usability outweighs category: a usable built-in preset of a
// later category precedes an unusable one of an earlier category.
std::vector<PresetEntry> PresetLibrary::entries() const {
    const auto byName = [](const PresetEntry& a, const PresetEntry& b) {
        return PresetNameOrder::less(nameInForce(a.document), nameInForce(b.document));
    };
    // Usable presets go first; the partition keeps the order within each part.
    const auto usableFirst = [](std::vector<PresetEntry>& entries) {
        std::ranges::stable_partition(entries,
                                      [](const PresetEntry& entry) { return isUsableHere(entry.document); });
    };
    std::vector<PresetEntry> own = wrapped(mine_, PresetOrigin::mine);
    std::ranges::stable_sort(own, byName);
    usableFirst(own);
    std::vector<PresetEntry> builtIn = wrapped(*factory_, PresetOrigin::factory);
    std::ranges::stable_sort(builtIn, [&](const PresetEntry& a, const PresetEntry& b) {
        if (a.document.category != b.document.category) {
            return a.document.category < b.document.category;
        }
        return byName(a, b);
    });
    usableFirst(builtIn);
    own.insert(own.end(), std::make_move_iterator(builtIn.begin()), std::make_move_iterator(builtIn.end()));
    return own;
}

// Searches the ordered list, so if an own and a built-in preset share an id, the own one is
// returned. The list is a temporary of this call, which is why the match can be moved out.
std::optional<PresetEntry> PresetLibrary::entry(std::string_view id) const {
    for (PresetEntry& candidate : entries()) {
        if (candidate.id() == id) {
            return std::move(candidate);
        }
    }
    return std::nullopt;
}

std::vector<PresetEntry> PresetLibrary::search(const PresetQuery& query) const {
    std::vector<PresetEntry> found = entries();
    std::erase_if(found, [&](const PresetEntry& candidate) { return !query.matches(candidate); });
    return found;
}

std::size_t PresetLibrary::count(const PresetQuery& query) const {
    return search(query).size();
}

std::vector<AppReference> PresetLibrary::apps() const {
    std::vector<AppReference> found;
    std::set<std::string, std::less<>> seen;
    // Built-in documents are visited first, so when an app is declared under different names, the
    // built-in one is kept.
    for (const auto* documents : {factory_.get(), &mine_}) {
        for (const PresetDocument& document : *documents) {
            for (const AppReference& app : document.apps) {
                if (seen.insert(app.bundleID).second) {
                    found.push_back(app);
                }
            }
        }
    }
    std::ranges::stable_sort(found, [](const AppReference& a, const AppReference& b) {
        return PresetNameOrder::less(a.name, b.name);
    });
    return found;
}

PresetLibrary::Result<std::string> PresetLibrary::encodedForWriting(const PresetDocument& document) {
    auto bytes = PresetCodec::encode(document);
    // A file that reading would refuse (too large, too complex) would vanish at the next start.
    if (!bytes || !PresetCodec::decode(*bytes)) {
        return failure(PresetLibraryError::writeFailed());
    }
    return std::move(*bytes);
}

// Writes nothing until the document passes the validator and its encoded form can be read back.
// Only the first problem is reported. The id must be final by now, since it names the file.
PresetLibrary::Result<void> PresetLibrary::validatedAndWritten(const PresetDocument& document) const {
    if (const auto problems = PresetValidator::problems(document); !problems.empty()) {
        return failure(PresetLibraryError::invalid(problems.front()));
    }
    auto bytes = encodedForWriting(document);
    if (!bytes) {
        return std::unexpected(std::move(bytes.error()));
    }
    if (!store_->write(*bytes, document.id)) {
        return failure(PresetLibraryError::writeFailed());
    }
    return {};
}

// Adds a document as a new own preset, under a fresh id whatever id it came with.
PresetLibrary::Result<PresetLibrary::Change> PresetLibrary::savingMine(const PresetDocument& document) const {
    if (mine_.size() >= PresetLimits::maxMyPresets) {
        return failure(PresetLibraryError::full());
    }
    PresetDocument saved = document.normalized();

    // A folder that cannot be listed could hide a file that the new one would replace.
    auto existing = store_->existingSlugs();
    if (!existing) {
        return failure(PresetLibraryError::writeFailed());
    }
    // Every file the store would list counts against the limit, unreadable ones included, so that a
    // new file never pushes a real preset out of the listing at the next start.
    std::size_t candidates = static_cast<std::size_t>(
        std::ranges::count_if(*existing, [](const std::string& slug) { return PresetSlug::isValid(slug); }));
    // Own presets whose file has gone still count. With three valid slugs on disk, one of them
    // undecodable, and three own presets, one of which has lost its file, the count is 3 + 1 = 4.
    for (const PresetDocument& own : mine_) {
        candidates += existing->contains(own.id) ? 0 : 1;
    }
    if (candidates >= PresetLimits::maxMyPresets) {
        return failure(PresetLibraryError::full());
    }

    // Moves the set out, so the count above has to come first. Slugs on disk, built-in and own ids
    // and undecodable files all count as taken, so that the new slug neither replaces a file nor
    // repeats a known id.
    SlugSet taken = std::move(*existing);
    for (const auto* documents : {factory_.get(), &mine_}) {
        for (const PresetDocument& known : *documents) {
            taken.insert(known.id);
        }
    }
    taken.insert(unusableFiles_.begin(), unusableFiles_.end());
    saved.id = PresetSlug::make(saved.name, taken);

    if (auto stored = validatedAndWritten(saved); !stored) {
        return std::unexpected(std::move(stored.error()));
    }
    PresetLibrary changed = *this;
    changed.mine_.push_back(saved);
    return Change{std::move(changed), {std::move(saved), PresetOrigin::mine}};
}

PresetLibrary::Result<PresetLibrary::Change> PresetLibrary::duplicating(const PresetEntry& entry) const {
    return savingMine(entry.document);
}

// The pointer leads into `mine_` and holds only while that list is unchanged.
const PresetDocument* PresetLibrary::ownPreset(std::string_view id) const {
    const auto found = std::ranges::find(mine_, id, &PresetDocument::id);
    return found == mine_.end() ? nullptr : &*found;
}

// For an id already known not to be an own preset: tells a built-in one, which is locked, from one
// that does not exist.
PresetLibraryError PresetLibrary::missing(std::string_view id) const {
    const bool builtIn = std::ranges::find(*factory_, id, &PresetDocument::id) != factory_->end();
    return builtIn ? PresetLibraryError::factoryLocked() : PresetLibraryError::notFound();
}

PresetLibrary::Result<PresetLibrary::Change> PresetLibrary::updating(std::string_view id, std::string name,
                                                                     std::string emoji,
                                                                     PresetCategory category,
                                                                     std::string description) const {
    const PresetDocument* own = ownPreset(id);
    if (!own) {
        return failure(missing(id));
    }
    // Works on a copy, so a failed check or write leaves the list untouched. The id is not made
    // again from the new name, so the same file is rewritten.
    PresetDocument changedDocument = *own;
    changedDocument.name = std::move(name);
    changedDocument.emoji = std::move(emoji);
    changedDocument.category = category;
    changedDocument.description = std::move(description);
    // The translations belong to the texts just replaced and would otherwise remain beside the new
    // ones.
    changedDocument.translations.clear();
    changedDocument = changedDocument.normalized();
    if (auto stored = validatedAndWritten(changedDocument); !stored) {
        return std::unexpected(std::move(stored.error()));
    }
    PresetLibrary changed = *this;
    for (PresetDocument& document : changed.mine_) {
        if (document.id == id) {
            document = changedDocument;
        }
    }
    return Change{std::move(changed), {std::move(changedDocument), PresetOrigin::mine}};
}

// The file goes first: if it cannot be removed, no changed library is returned and the preset
// stays listed.
PresetLibrary::Result<PresetLibrary> PresetLibrary::deleting(std::string_view id) const {
    if (!ownPreset(id)) {
        return failure(missing(id));
    }
    if (!store_->remove(id)) {
        return failure(PresetLibraryError::deleteFailed());
    }
    PresetLibrary changed = *this;
    std::erase_if(changed.mine_, [&](const PresetDocument& document) { return document.id == id; });
    return changed;
}

PresetLibrary::Result<std::string> PresetLibrary::exportData(const PresetEntry& entry,
                                                             bool includingRiskyActions) const {
    const PresetDocument document =
        includingRiskyActions ? entry.document : removingRiskyActions(entry.document);
    // Removing risky actions may leave nothing, and an empty document is refused rather than
    // exported.
    if (document.isEmpty()) {
        return failure(PresetLibraryError::nothingLeft());
    }
    return encodedForWriting(document);
}

// Only decodes and summarises; neither the lists nor the store are touched. Decoding errors reach
// the caller as they are.
std::expected<PresetImportPreview, PresetFileError> PresetLibrary::previewImport(std::string_view bytes,
                                                                                 std::string fileName) {
    auto decoded = PresetCodec::decode(bytes);
    if (!decoded) {
        return std::unexpected(std::move(decoded.error()));
    }
    // Must come before the document is moved into the preview.
    PresetRiskSummary risk = PresetRiskSummary::of(decoded->document);
    return PresetImportPreview{std::move(decoded->document), std::move(risk),
                               std::move(decoded->ignoredItems), std::move(fileName)};
}

// The choice about risky actions is applied here, to a copy of the preview's document, so one
// preview can be imported either way. Saving then applies the limit, the validator and a fresh id.
PresetLibrary::Result<PresetLibrary::Change> PresetLibrary::importing(const PresetImportPreview& preview,
                                                                      bool withoutRiskyActions) const {
    const PresetDocument document =
        withoutRiskyActions ? removingRiskyActions(preview.document) : preview.document;
    if (document.isEmpty()) {
        return failure(PresetLibraryError::nothingLeft());
    }
    return savingMine(document);
}

} // namespace kestrune
