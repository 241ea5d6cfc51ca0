#pragma once

// The built-in presets and the user's own presets as one value. It answers the gallery and makes
// every change of the own presets: each change writes or removes one file through the store and
// returns a changed copy; a failed change leaves no new library, so the caller keeps the old one.
// The folder is read once, when the library is built.

#include "VeskRules/Presets/PresetCodec.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"
#include "VeskRules/Presets/PresetEntry.hpp"
#include "VeskRules/Presets/PresetFileError.hpp"
#include "VeskRules/Presets/PresetLibraryError.hpp"
#include "VeskRules/Presets/PresetRisk.hpp"
#include "VeskRules/Presets/PresetStore.hpp"

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// A decoded preset file waiting for the user's decision.
struct PresetImportPreview {
    PresetDocument document; // normalised and valid
    PresetRiskSummary risk;
    std::vector<std::string> ignoredItems;
    std::string fileName;

    bool needsReview() const { return !risk.isEmpty() || !ignoredItems.empty(); }

    bool operator==(const PresetImportPreview&) const = default;
};

class PresetLibrary {
public:
    struct Change;
    template <class T> using Result = std::expected<T, PresetLibraryError>;

    // The built-in presets, shared by every library made from them and by its changed copies.
    using Documents = std::shared_ptr<const std::vector<PresetDocument>>;

    // Keeps the first built-in preset of each id (none is no built-in presets), and reads the store:
    // files that do not decode are listed as unusable; a store that cannot be read gives no own
    // presets.
    PresetLibrary(Documents factory, std::shared_ptr<PresetStoring> store);

    const std::vector<PresetDocument>& factory() const { return *factory_; }
    const std::vector<PresetDocument>& mine() const { return mine_; }
    const std::vector<std::string>& unusableFiles() const { return unusableFiles_; }

    // The own presets by name, then the built-in ones by category and name, each part with the
    // presets usable here first; names compare in the language in force, letter case ignored, and
    // equal names keep their order.
    std::vector<PresetEntry> entries() const;
    // Whether a preset is of use on Linux: it names no app, or some app of it exists here.
    static bool isUsableHere(const PresetDocument& document);
    std::optional<PresetEntry> entry(std::string_view id) const;
    std::vector<PresetEntry> search(const PresetQuery& query) const;
    std::size_t count(const PresetQuery& query) const;
    // Every app some preset names, the first name of each identifier, by name.
    std::vector<AppReference> apps() const;

    // Saves the document as a new own preset under a free slug made from its name.
    Result<Change> savingMine(const PresetDocument& document) const;
    // A copy of any entry's document as a new own preset.
    Result<Change> duplicating(const PresetEntry& entry) const;
    // New texts for an own preset (its translations go); its slug stays.
    Result<Change> updating(std::string_view id, std::string name, std::string emoji, PresetCategory category,
                            std::string description) const;
    Result<PresetLibrary> deleting(std::string_view id) const;

    // The preset file's bytes for the entry, with or without its risky actions.
    Result<std::string> exportData(const PresetEntry& entry, bool includingRiskyActions) const;
    static std::expected<PresetImportPreview, PresetFileError> previewImport(std::string_view bytes,
                                                                             std::string fileName);
    Result<Change> importing(const PresetImportPreview& preview, bool withoutRiskyActions) const;

private:
    // The file's bytes, refused when the file could not be read back as it is.
    static Result<std::string> encodedForWriting(const PresetDocument& document);
    // Validates the document and writes its file under its id.
    Result<void> validatedAndWritten(const PresetDocument& document) const;
    const PresetDocument* ownPreset(std::string_view id) const;
    // Why an id that is no own preset cannot be changed.
    PresetLibraryError missing(std::string_view id) const;

    Documents factory_;
    std::vector<PresetDocument> mine_;
    std::vector<std::string> unusableFiles_;
    std::shared_ptr<PresetStoring> store_;
};

struct PresetLibrary::Change {
    PresetLibrary library;
    PresetEntry entry; // of origin `mine`
};

} // namespace kestrune
