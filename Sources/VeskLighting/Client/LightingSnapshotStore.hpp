#pragma once

// "lighting-snapshot.json" in the support folder: the block is saved once, before the first
// write, and never replaced; the key table is added once. A file that cannot be read is never
// overwritten. Every write replaces the file whole and atomically.

#include "VeskLighting/Client/LightingSnapshot.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

namespace kestrune {

class FileSystem;

class LightingSnapshotStore {
public:
    using Now = std::function<std::chrono::system_clock::time_point()>;

    static constexpr std::string_view fileName = "lighting-snapshot.json";

    // `files` defaults to the machine's; `now` to the system clock.
    explicit LightingSnapshotStore(std::filesystem::path directory, Now now = {},
                                   std::shared_ptr<FileSystem> files = {});

    const std::filesystem::path& directory() const { return directory_; }
    std::filesystem::path fileURL() const { return directory_ / fileName; }

    // None when there is no file; `snapshotUnreadable` when it cannot be used.
    std::expected<std::optional<LightingSnapshot>, LightingClientError> load() const;
    std::expected<SnapshotSaveOutcome, LightingClientError>
    saveIfAbsent(const LEDSettingsBlock& block, std::optional<LightingDeviceID> device) const;
    std::expected<SnapshotSaveOutcome, LightingClientError>
    saveKeyColorsIfAbsent(const KeyColorTable& table) const;

private:
    std::filesystem::path directory_;
    Now now_;
    std::shared_ptr<FileSystem> files_;
};

} // namespace kestrune
