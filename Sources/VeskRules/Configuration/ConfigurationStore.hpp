#pragma once

// The one place that knows where the user's settings live and how they are written and read back.
// The folder holds "config.json" (the configuration, pretty-printed with sorted keys), "state.json"
// (the knob mode state, compact) and the dated backups of "config.json". Every file is written
// atomically, so a reader, or a crash, sees the old file or the whole new one.
//
// Another program, another copy or the user may replace "config.json" while this one runs: each
// file this program writes or reads whole is also kept as a last good copy, which a start that
// cannot read the file offers back, and a file that is not what this program last read or wrote
// there is kept before a save writes over it. A file that belongs to another user is not used.
//
// Links: "config.json" may be a symbolic link to a regular file of the user's that reads as a
// configuration (one kept in a synced folder): it is read, kept and written through, replaced
// atomically in its own folder. A link to anything else (nothing, a pipe, a device, another user's
// file, a file that is no configuration such as a shell's start-up file) is never copied nor
// written through: a save is refused and says why, and restoring a copy or starting from scratch
// puts the link itself aside and writes a file of the folder's own. Every other file the store
// writes replaces a link at its name.
//
// Reading a configuration file is one road whatever the occasion (start-up, import, restore, the
// search for a restorable backup): the schema version probe, migration of older schemas, tolerant
// decoding with an issue log, and normalisation.
//
// The store is a small value: its copies share the file system, clock, identifier source and one
// save gate.

#include "Platform/Files/FileSystem.hpp"
#include "Platform/Files/UserFolders.hpp"
#include "Platform/Json/JsonReader.hpp"
#include "Platform/Session/Environment.hpp"
#include "Platform/Time/Clock.hpp"
#include "VeskRules/AppLanguage.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/Configuration/ConfigurationBackup.hpp"
#include "VeskRules/Configuration/ConfigurationFileProblem.hpp"
#include "VeskRules/Configuration/ConfigurationLoadOutcome.hpp"
#include "VeskRules/Configuration/ConfigurationStoreError.hpp"
#include "VeskRules/Configuration/ConfigurationStoreFailure.hpp"
#include "VeskRules/Configuration/SaveGate.hpp"
#include "VeskRules/Knob/KnobModeState.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

class UuidGenerator;

// What the reader made of a configuration file.
struct DecodedConfiguration {
    Configuration configuration;              // decoded and normalised
    std::optional<std::int64_t> migratedFrom; // the file's schema when it was older than the current
    std::vector<std::string> ignoredItems;    // the issue log's sentences, in order
    // Normalisation changed what was decoded (merged, capped, cut or dropped something). Unlike the
    // two above it does not make loading rewrite the file, but the first save keeps a copy first.
    bool repaired = false;

    bool changesTheFile() const { return migratedFrom.has_value() || !ignoredItems.empty(); }

    bool operator==(const DecodedConfiguration&) const = default;
};

class ConfigurationStore {
public:
    static constexpr std::size_t maxBackupsPerKind = 5;

    template <class T> using Result = std::expected<T, ConfigurationStoreFailure>;
    using Time = std::chrono::system_clock::time_point;

    // A store on the folder; nothing is read or created until it is used. The clock times the backup
    // that a save after a repairing load keeps; the identifiers make factory configurations.
    ConfigurationStore(std::filesystem::path directory, std::shared_ptr<FileSystem> files,
                       std::shared_ptr<const Clock> clock, std::shared_ptr<UuidGenerator> ids);

    // The session's folders, the configuration folder among them. Without a home folder there is
    // no safe place for anything, and the error is the sentence that says so.
    static std::expected<UserFolders, std::string> userFolders(const Environment& environment);
    // "Kestrune" in the user's configuration folder.
    static std::expected<std::filesystem::path, std::string> defaultDirectory(const Environment& environment);

    const std::filesystem::path& directory() const { return directory_; }
    std::filesystem::path configurationPath() const { return directory_ / "config.json"; }
    std::filesystem::path statePath() const { return directory_ / "state.json"; }
    SaveGate& saveGate() const { return *gate_; }
    const FileSystem& files() const { return *files_; }

    // The configuration file's bytes: pretty-printed, keys sorted at every level, a final line break.
    static std::expected<std::string, JsonWriteError> encode(const Configuration& configuration);
    // Creates the file's folder and writes the configuration atomically (through a symbolic link to
    // a regular file of the user's, since the person chose the path).
    Result<void> write(const Configuration& configuration, const std::filesystem::path& path) const;
    // Writes "config.json" unless the gate is blocked: true when written, false when refused. A
    // file that changed on disk since it was last read or written here is kept first (and a save
    // that cannot keep it fails, with the ConfigurationFileProblem that says why when the file
    // itself cannot be kept); the file written is then kept as the last good copy.
    Result<bool> save(const Configuration& configuration) const;
    // Writes to any file, whatever the gate says.
    Result<void> exportConfiguration(const Configuration& configuration,
                                     const std::filesystem::path& path) const;

    // The reader: `unsupportedVersion` above the current schema, `invalid` for everything else.
    static std::expected<DecodedConfiguration, ConfigurationStoreError> decodeReport(std::string_view bytes);
    static std::expected<Configuration, ConfigurationStoreError> decode(std::string_view bytes);
    // "config.json" as the reader sees it, the factory configuration without one; no rewrite, no
    // backup, no gate change.
    std::expected<Configuration, ConfigurationStoreError> load() const;

    // The start-up load: sets the gate, and rewrites a migrated or repaired file after a backup.
    // Never fails: a file that cannot be used, or that belongs to another user, gives the factory
    // configuration and blocks saving. A file used as it is becomes the last good copy.
    ConfigurationLoadOutcome loadOutcome(Time now) const;

    // The knob mode state; the empty state when the file is missing or damaged in any way.
    KnobModeState loadModeState() const;
    Result<void> saveModeState(const KnobModeState& state) const;

    // Every backup in the folder, newest first (see ConfigurationBackup::isNewer).
    std::vector<ConfigurationBackup> backups() const;
    // The newest backup of this user's that reads and decodes.
    std::optional<ConfigurationBackup> newestRestorableBackup() const;
    // Copies "config.json" to a new backup of the kind and trims that kind to its five newest;
    // none when there is no "config.json". Fails only with `backupFailed`.
    std::expected<std::optional<std::filesystem::path>, ConfigurationStoreError>
    preserveCurrentFile(ConfigurationBackupKind kind, Time now) const;
    // As preserveCurrentFile, for a file about to be replaced (import, restore, starting over): a
    // file that does not read as a configuration is also kept as `corrupt`, trimmed to its five
    // newest like the other kinds.
    std::expected<std::optional<std::filesystem::path>, ConfigurationStoreError>
    preserveCurrentFileForReplacement(ConfigurationBackupKind kind, Time now) const;

    // Replaces "config.json" by the backup's configuration (after keeping the current file, or
    // putting it aside as `corrupt` when it cannot be copied) and unblocks the gate; the backup stays.
    Result<Configuration> restore(const ConfigurationBackup& backup, Time now) const;
    // Replaces "config.json" by a factory configuration (after keeping the current file) and
    // unblocks the gate.
    Result<Configuration> startFromScratch(Time now) const;

private:
    // "config.json" or a backup, within the size limit of the store's files.
    FileResult<std::string> readStoredFile(const std::filesystem::path& path) const;
    // Gives a new backup name of the kind to what `keep` puts there (a copy, or the entry moved
    // aside), counting on past names taken meanwhile; trims the kind first.
    std::expected<std::filesystem::path, ConfigurationStoreError>
    keepUnderNewName(ConfigurationBackupKind kind, Time now,
                     const std::function<FileResult<void>(const std::filesystem::path&)>& keep) const;
    // Where the file's symbolic links lead, when it is one.
    std::optional<std::filesystem::path> linkTargetOf(const std::filesystem::path& path) const;
    // Why "config.json" cannot be kept as it is, when it cannot (see the links above); nothing
    // there, or a file that can be copied and written over, has no problem.
    std::optional<ConfigurationFileProblem> currentFileProblem() const;
    // Removes the oldest copies of the kind beyond the newest `keeping`.
    void trimBackups(ConfigurationBackupKind kind, std::size_t keeping) const;
    // One more than the highest counter of the kind's backups in the second of `now`.
    int nextCounter(ConfigurationBackupKind kind, Time now) const;
    // Makes `configuration` the file on disk, after keeping the current one, and lifts the gate.
    Result<void> replaceCurrentFile(const Configuration& configuration, Time now) const;
    // Writes "config.json" and remembers what it now holds: the bytes written.
    Result<std::string> writeCurrentFile(const Configuration& configuration) const;
    // Keeps "config.json" when it is not what was last read or written here: whether it was kept.
    std::expected<bool, ConfigurationStoreError> preserveChangedFile(Time now) const;
    // Keeps "config.json", which holds `contents`, as the last good copy unless the newest one holds
    // the same already. A failure costs only the copy.
    void keepLastGoodCopy(std::string_view contents, Time now) const;

    std::filesystem::path directory_;
    std::shared_ptr<FileSystem> files_;
    std::shared_ptr<const Clock> clock_;
    std::shared_ptr<UuidGenerator> ids_;
    std::shared_ptr<SaveGate> gate_;
};

} // namespace kestrune
