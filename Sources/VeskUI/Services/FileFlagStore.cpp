/*
 * Keeps boolean flags in a map that mirrors a JSON file. The constructor fills the map through
 * `load`, reads are then answered from memory, and `set` changes the map and has `save` write all
 * of it out again. Failures are logged, not reported to the caller, and the flags in memory stay
 * usable.
 */
#include "VeskUI/Services/FileFlagStore.hpp"

#include "Platform/Files/FileSystem.hpp"
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Json/JsonReader.hpp"
#include "Platform/Logging/Log.hpp"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace kestrune {

namespace {

// A few dozen flags take a few kilobytes; anything far larger is not our file.
constexpr std::size_t maxFileBytes = 256 * 1024;

} // namespace

FileFlagStore::FileFlagStore(std::filesystem::path supportFolder, std::shared_ptr<FileSystem> files)
    : folder_(std::move(supportFolder))
    , file_(folder_ / fileName)
    , files_(files ? std::move(files) : std::make_shared<LocalFileSystem>()) {
    // Runs without the lock, since no other thread can know the object yet.
    load();
}

void FileFlagStore::load() {
    const auto contents = files_->readFile(file_, maxFileBytes);
    if (!contents) {
        // A missing file is the normal first run: the map stays empty and writing stays allowed.
        // Other errors clear `mayWrite_`, which is not set again during this store's life.
        if (!contents.error().isNotFound()) {
            mayWrite_ = false;
            logger(LogCategory::storage)
                .warn("preferences not read, changes kept for this run only: {}", contents.error().message());
        }
        return;
    }
    const auto tree = parseJson(*contents);
    if (!tree || !tree->is_object()) {
        logger(LogCategory::storage)
            .warn("{} is not a JSON object of flags and will be replaced: {}", file_.string(),
                  tree ? "not an object" : tree.error().message);
        return;
    }
    for (const auto& [key, value] : tree->items()) {
        if (value.is_boolean()) {
            flags_.emplace(key, value.get<bool>());
        }
    }
}

bool FileFlagStore::boolForKey(std::string_view key) const {
    std::scoped_lock guard(lock_);
    const auto found = flags_.find(key);
    return found != flags_.end() && found->second;
}

void FileFlagStore::set(bool value, std::string_view key) {
    std::scoped_lock guard(lock_);
    const auto found = flags_.find(key);
    // Skips the disk write when nothing changes. Setting false on a key that was never stored
    // still counts as a change and is written, although the key already read false.
    if (found != flags_.end() && found->second == value) {
        return;
    }
    flags_.insert_or_assign(std::string(key), value);
    // Written under the lock, so that two changes from two threads reach the disk in their order.
    save();
}

// Call with `lock_` held, because it walks `flags_` without locking. The flag is already changed
// in memory, so after a failed write the next change writes it too.
void FileFlagStore::save() const {
    if (!mayWrite_) {
        return;
    }
    Json tree = Json::object();
    for (const auto& [key, value] : flags_) {
        tree[key] = value;
    }
    const auto text = writeJsonPretty(tree);
    if (!text) {
        logger(LogCategory::storage).warn("preferences not saved: {}", text.error().message);
        return;
    }
    if (const auto created = files_->createFolder(folder_); !created) {
        logger(LogCategory::storage).warn("preferences not saved: {}", created.error().message());
        return;
    }
    if (const auto written = files_->writeFileAtomically(file_, *text + "\n"); !written) {
        logger(LogCategory::storage).warn("preferences not saved: {}", written.error().message());
    }
}

} // namespace kestrune
