#pragma once

// Where the user's own presets live: one preset file per preset, named by its slug. A store deals in
// slugs and bytes only; decoding, validating and counting presets is the library's work.

#include "Platform/Files/FileSystem.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kestrune {

struct StoredPreset {
    std::string slug;
    std::string data;

    bool operator==(const StoredPreset&) const = default;
};

using SlugSet = std::set<std::string, std::less<>>;

class PresetStoring {
public:
    virtual ~PresetStoring() = default;

    virtual FileResult<std::vector<StoredPreset>> readAll() const = 0;
    // Stores the bytes under the slug, replacing what was there. Only a valid slug names a file.
    virtual FileResult<void> write(std::string_view data, std::string_view slug) = 0;
    // Every slug in use, also of files that could not be read, for choosing a free one and for
    // counting the own presets against their limit.
    virtual FileResult<SlugSet> existingSlugs() const = 0;
    // A slug that is not stored is removed already.
    virtual FileResult<void> remove(std::string_view slug) = 0;
};

// The presets folder: "<slug>.veskpreset" files directly inside `directory`.
class FilePresetStore final : public PresetStoring {
public:
    static constexpr std::string_view fileExtension = ".veskpreset";

    FilePresetStore(std::filesystem::path directory, std::shared_ptr<FileSystem> files);

    // The configuration folder's "presets".
    static std::filesystem::path defaultDirectory(const std::filesystem::path& configurationDirectory);

    const std::filesystem::path& directory() const { return directory_; }

    // The first 300 files, by file name, whose name is a valid slug with the extension, that are
    // regular files of at most 64 KiB; the others are left out without a trace. A missing folder
    // holds nothing.
    FileResult<std::vector<StoredPreset>> readAll() const override;
    // Creates the folder (0700) and writes the file atomically (0600).
    FileResult<void> write(std::string_view data, std::string_view slug) override;
    // The names before the extension of every file with the extension, slug or not, read or not.
    FileResult<SlugSet> existingSlugs() const override;
    FileResult<void> remove(std::string_view slug) override;

private:
    std::filesystem::path pathOf(std::string_view slug) const;

    std::filesystem::path directory_;
    std::shared_ptr<FileSystem> files_;
};

// Presets in memory, for previews and fixtures; shared by reference and safe from any thread.
class InMemoryPresetStore final : public PresetStoring {
public:
    // A later preset of a slug replaces an earlier one.
    explicit InMemoryPresetStore(std::vector<StoredPreset> presets = {});

    // In slug order.
    FileResult<std::vector<StoredPreset>> readAll() const override;
    FileResult<void> write(std::string_view data, std::string_view slug) override;
    FileResult<SlugSet> existingSlugs() const override;
    FileResult<void> remove(std::string_view slug) override;

    // Makes every later write and removal fail with the error, until cleared with none.
    void failWrites(std::optional<FileError> error);

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> items_;
    std::optional<FileError> failure_;
};

} // namespace kestrune
