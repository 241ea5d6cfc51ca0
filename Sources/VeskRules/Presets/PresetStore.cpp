/*
 * Keeps presets as bytes under their slugs, in a folder or in memory, behind the same interface.
 * The file store maps a slug to a file name and back, and checks the slug before it writes or
 * removes. Reading is lenient about single files but reports a folder it cannot examine or list.
 * The memory store guards its map and its set failure with one mutex.
 */
#include "VeskRules/Presets/PresetStore.hpp"

#include "VeskRules/Presets/PresetFileReader.hpp"
#include "VeskRules/Presets/PresetLimits.hpp"
#include "VeskRules/Presets/PresetSlug.hpp"

#include <cerrno>

namespace kestrune {

namespace {

// The name before the extension of a preset file's name, or none for another name.
std::optional<std::string_view> slugOfFileName(std::string_view name) {
    // "focus.veskpreset" gives "focus"; the bare extension has no slug. The result is a view into
    // the name, which must outlive it.
    if (!name.ends_with(FilePresetStore::fileExtension) ||
        name.size() == FilePresetStore::fileExtension.size()) {
        return std::nullopt;
    }
    return name.substr(0, name.size() - FilePresetStore::fileExtension.size());
}

} // namespace

FilePresetStore::FilePresetStore(std::filesystem::path directory, std::shared_ptr<FileSystem> files)
    : directory_(std::move(directory))
    , files_(std::move(files)) {}

std::filesystem::path FilePresetStore::defaultDirectory(const std::filesystem::path& configurationDirectory) {
    return configurationDirectory / "presets";
}

// Does not check the slug. write and remove do so first, and since a valid slug has no dots or
// slashes, the path stays directly inside the folder.
std::filesystem::path FilePresetStore::pathOf(std::string_view slug) const {
    return directory_ / (std::string(slug) + std::string(fileExtension));
}

FileResult<std::vector<StoredPreset>> FilePresetStore::readAll() const {
    std::vector<StoredPreset> presets;
    const auto there = files_->exists(directory_);
    if (!there) {
        return std::unexpected(there.error());
    }
    if (!*there) {
        return presets;
    }
    auto names = files_->listFolder(directory_); // sorted by name, as bytes
    if (!names) {
        return std::unexpected(std::move(names.error()));
    }
    std::size_t candidates = 0;
    for (const std::string& name : *names) {
        const auto slug = slugOfFileName(name);
        if (!slug || !PresetSlug::isValid(*slug)) {
            continue;
        }
        // Counted before reading, so a file that cannot be read still uses up a place, and the
        // number of reads stays bounded.
        if (++candidates > PresetLimits::maxMyPresets) {
            break;
        }
        auto bytes =
            PresetFileReader::read(*files_, (directory_ / name).string(), PresetLimits::maxFileBytes);
        // A failed read leaves out this preset only, so one bad file does not hide the others.
        if (bytes) {
            presets.push_back({std::string(*slug), std::move(*bytes)});
        }
    }
    return presets;
}

FileResult<void> FilePresetStore::write(std::string_view data, std::string_view slug) {
    // Checked before the folder is made, so a refused slug changes nothing on disk. The error's
    // path has "?" in place of the slug.
    if (!PresetSlug::isValid(slug)) {
        return std::unexpected(FileError{EINVAL, FileOperation::write, pathOf("?")});
    }
    if (auto created = files_->createFolder(directory_); !created) {
        return created;
    }
    return files_->writeFileAtomically(pathOf(slug), data);
}

FileResult<SlugSet> FilePresetStore::existingSlugs() const {
    SlugSet slugs;
    const auto there = files_->exists(directory_);
    if (!there) {
        return std::unexpected(there.error());
    }
    if (!*there) {
        return slugs;
    }
    auto names = files_->listFolder(directory_);
    if (!names) {
        return std::unexpected(std::move(names.error()));
    }
    for (const std::string& name : *names) {
        // Unlike readAll, this neither checks the slug's form nor stops at a limit.
        // PresetSlug::make can then avoid the names of files that readAll leaves out, which a
        // write would otherwise replace.
        if (const auto slug = slugOfFileName(name)) {
            slugs.emplace(*slug);
        }
    }
    return slugs;
}

FileResult<void> FilePresetStore::remove(std::string_view slug) {
    if (!PresetSlug::isValid(slug)) {
        return std::unexpected(FileError{EINVAL, FileOperation::remove, pathOf("?")});
    }
    const std::filesystem::path path = pathOf(slug);
    const auto there = files_->exists(path);
    if (!there) {
        return std::unexpected(there.error());
    }
    // A missing file counts as success, so removing the same slug twice is no error.
    return *there ? files_->remove(path) : FileResult<void>{};
}

// Takes no lock, as no other thread can know the object yet.
InMemoryPresetStore::InMemoryPresetStore(std::vector<StoredPreset> presets) {
    for (StoredPreset& preset : presets) {
        items_.insert_or_assign(std::move(preset.slug), std::move(preset.data));
    }
}

FileResult<std::vector<StoredPreset>> InMemoryPresetStore::readAll() const {
    const std::lock_guard lock(mutex_);
    std::vector<StoredPreset> presets;
    for (const auto& [slug, data] : items_) {
        presets.push_back({slug, data});
    }
    return presets;
}

// The slug is only a map key here, and its form is not checked. The failure is tested before the
// map is touched, so a failed write keeps the old bytes.
FileResult<void> InMemoryPresetStore::write(std::string_view data, std::string_view slug) {
    const std::lock_guard lock(mutex_);
    if (failure_) {
        return std::unexpected(*failure_);
    }
    items_.insert_or_assign(std::string(slug), std::string(data));
    return {};
}

// Reads ignore the set failure, so a caller can still see what is stored while writes fail.
FileResult<SlugSet> InMemoryPresetStore::existingSlugs() const {
    const std::lock_guard lock(mutex_);
    SlugSet slugs;
    for (const auto& [slug, data] : items_) {
        slugs.insert(slug);
    }
    return slugs;
}

FileResult<void> InMemoryPresetStore::remove(std::string_view slug) {
    const std::lock_guard lock(mutex_);
    // With a failure set, even the removal of an unknown slug reports it.
    if (failure_) {
        return std::unexpected(*failure_);
    }
    if (const auto found = items_.find(slug); found != items_.end()) {
        items_.erase(found);
    }
    return {};
}

// The error is kept and returned again by each later write or removal until this is called with
// none.
void InMemoryPresetStore::failWrites(std::optional<FileError> error) {
    const std::lock_guard lock(mutex_);
    failure_ = std::move(error);
}

} // namespace kestrune
