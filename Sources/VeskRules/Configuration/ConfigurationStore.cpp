#include "VeskRules/Configuration/ConfigurationStore.hpp"

#include "Platform/Logging/Log.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Configuration/ConfigurationCoding.hpp"
#include "VeskRules/Configuration/ConfigurationLimits.hpp"
#include "VeskRules/Configuration/ConfigurationMigration.hpp"
#include "VeskRules/Configuration/ConfigurationNormalizer.hpp"
#include "VeskRules/Decoding/DecodingIssueLog.hpp"
#include "VeskRules/L10n.hpp"

#include <algorithm>
#include <cerrno>
#include <fmt/format.h>
#include <functional>
#include <nlohmann/json.hpp>
#include <spdlog/logger.h>

namespace kestrune {

namespace {

namespace fs = std::filesystem;

constexpr int mostBackupsPerSecond = 1000;

std::unexpected<ConfigurationStoreError> invalid(std::string detail) {
    return std::unexpected(ConfigurationStoreError::invalid(std::move(detail)));
}

std::expected<Json, ConfigurationStoreError> parsed(std::string_view bytes) {
    auto tree = parseJson(bytes);
    if (!tree) {
        return invalid(std::move(tree.error().message));
    }
    return std::move(*tree);
}

std::expected<std::int64_t, ConfigurationStoreError> schemaVersion(const Json& tree) {
    DecodeContext context;
    try {
        return JsonReader(tree, context).integer<std::int64_t>("schemaVersion");
    } catch (const JsonDecodeError& error) {
        return invalid(error.what());
    }
}

// Decoding and normalising a document of the current schema.
std::expected<DecodedConfiguration, ConfigurationStoreError>
decodeCurrent(const Json& tree, std::optional<std::int64_t> migratedFrom) {
    DecodeContext context;
    DecodingIssueLog log;
    log.attach(context);
    std::optional<Configuration> decoded;
    try {
        decoded = decodeConfiguration(JsonReader(tree, context));
    } catch (const std::exception& error) {
        return invalid(error.what());
    }
    auto normalized = ConfigurationNormalizer::normalize(*decoded);
    if (!normalized) {
        return std::unexpected(std::move(normalized.error()));
    }
    const bool repaired = *normalized != *decoded;
    return DecodedConfiguration{std::move(*normalized), migratedFrom, log.messages(), repaired};
}

// The reason an unusable file gives at start-up: the detail of `invalid` as it is, the message of
// other store errors in the language in force, the description of anything else.
std::string failureText(const ConfigurationStoreError& error) {
    if (const auto* detail = error.as<ConfigurationStoreError::Invalid>()) {
        return detail->detail;
    }
    return error.userMessage();
}

std::string failureText(const ConfigurationStoreFailure& failure) {
    if (const auto* error = failure.as<ConfigurationStoreError>()) {
        return failureText(*error);
    }
    return failure.description();
}

} // namespace

ConfigurationStore::ConfigurationStore(fs::path directory, std::shared_ptr<FileSystem> files,
                                       std::shared_ptr<const Clock> clock, std::shared_ptr<UuidGenerator> ids)
    : directory_(std::move(directory))
    , files_(std::move(files))
    , clock_(std::move(clock))
    , ids_(std::move(ids))
    , gate_(std::make_shared<SaveGate>()) {}

std::expected<UserFolders, std::string> ConfigurationStore::userFolders(const Environment& environment) {
    if (auto folders = UserFolders::of(environment)) {
        return std::move(*folders);
    }
    return std::unexpected(
        L10n::tr("Não encontrei a pasta pessoal deste usuário: defina HOME e abra o Kestrune de novo."));
}

std::expected<fs::path, std::string> ConfigurationStore::defaultDirectory(const Environment& environment) {
    auto folders = userFolders(environment);
    if (!folders) {
        return std::unexpected(std::move(folders.error()));
    }
    return folders->configHome / "Kestrune";
}

std::expected<std::string, JsonWriteError> ConfigurationStore::encode(const Configuration& configuration) {
    auto bytes = writeJsonPretty(kestrune::encode(configuration));
    if (bytes) {
        bytes->push_back('\n');
    }
    return bytes;
}

ConfigurationStore::Result<void> ConfigurationStore::write(const Configuration& configuration,
                                                           const fs::path& path) const {
    if (auto folder = files_->createFolder(path.has_parent_path() ? path.parent_path() : fs::path("."));
        !folder) {
        return std::unexpected(folder.error());
    }
    auto bytes = encode(configuration);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    // The person chose this file: a link they chose is theirs to follow.
    if (auto written = files_->writeThroughLinkAtomically(path, *bytes); !written) {
        return std::unexpected(written.error());
    }
    return {};
}

ConfigurationStore::Result<bool> ConfigurationStore::save(const Configuration& configuration) const {
    if (gate_->isBlocked()) {
        return false;
    }
    // What cannot be kept is neither copied nor written over: the person is told which file it is.
    if (auto problem = currentFileProblem()) {
        logger(LogCategory::storage).warn("the configuration is not saved: {}", problem->path.string());
        return std::unexpected(std::move(*problem));
    }
    const Time now = clock_->wallNow();
    const auto changed = preserveChangedFile(now);
    if (!changed) {
        return std::unexpected(changed.error());
    }
    // A file changed behind our back is kept whole already; the repairs it needed went with the
    // file that had them.
    if (gate_->takeRepairBackupPending() && !*changed) {
        if (auto backup = preserveCurrentFile(ConfigurationBackupKind::beforeRepair, now); !backup) {
            gate_->setRepairBackupPending(true);
            return std::unexpected(backup.error());
        }
    }
    auto written = writeCurrentFile(configuration);
    if (!written) {
        return std::unexpected(written.error());
    }
    keepLastGoodCopy(*written, now);
    return true;
}

ConfigurationStore::Result<void> ConfigurationStore::exportConfiguration(const Configuration& configuration,
                                                                         const fs::path& path) const {
    return write(configuration, path);
}

std::expected<DecodedConfiguration, ConfigurationStoreError>
ConfigurationStore::decodeReport(std::string_view bytes) {
    auto tree = parsed(bytes);
    if (!tree) {
        return std::unexpected(tree.error());
    }
    const auto version = schemaVersion(*tree);
    if (!version) {
        return std::unexpected(version.error());
    }
    if (*version > Configuration::currentSchemaVersion) {
        return std::unexpected(ConfigurationStoreError::unsupportedVersion(*version));
    }
    if (*version < 1) {
        return invalid(fmt::format("Versão de esquema inválida: {}.", *version));
    }
    if (*version == Configuration::currentSchemaVersion) {
        return decodeCurrent(*tree, std::nullopt);
    }
    const auto migrated = ConfigurationMigration::migrate(bytes, *version);
    if (!migrated) {
        return std::unexpected(migrated.error());
    }
    auto migratedTree = parsed(*migrated);
    if (!migratedTree) {
        return std::unexpected(migratedTree.error());
    }
    return decodeCurrent(*migratedTree, *version);
}

std::expected<Configuration, ConfigurationStoreError> ConfigurationStore::decode(std::string_view bytes) {
    auto decoded = decodeReport(bytes);
    if (!decoded) {
        return std::unexpected(std::move(decoded.error()));
    }
    return std::move(decoded->configuration);
}

std::expected<Configuration, ConfigurationStoreError> ConfigurationStore::load() const {
    const fs::path path = configurationPath();
    const auto present = files_->exists(path);
    if (present && !*present) {
        return Configuration::factory(*ids_);
    }
    const auto bytes = present ? readStoredFile(path) : std::unexpected(present.error());
    if (!bytes) {
        return std::unexpected(ConfigurationStoreError::unreadable(path.string()));
    }
    return decode(*bytes);
}

ConfigurationLoadOutcome ConfigurationStore::loadOutcome(Time now) const {
    const fs::path path = configurationPath();
    const auto unusable = [&](ConfigurationLoadOutcome outcome) {
        gate_->setBlocked(true);
        gate_->setRepairBackupPending(false);
        return outcome;
    };
    const auto unreadable = [&](std::string reason) {
        return unusable(
            ConfigurationLoadOutcome::Unreadable{std::move(reason), Configuration::factory(*ids_)});
    };

    // Only a file that is certainly not there is a first run: one that cannot even be looked at is
    // protected like one that cannot be read.
    const auto present = files_->exists(path);
    // A link that leads nowhere is no first run: saving would write wherever it points.
    if (present && !*present && linkTargetOf(path)) {
        return unreadable(ConfigurationFileProblem{ConfigurationFileProblem::Kind::notAConfiguration, path,
                                                   linkTargetOf(path)}
                              .sentence());
    }
    if (present && !*present) {
        gate_->setBlocked(false);
        gate_->setRepairBackupPending(false);
        gate_->rememberFile(std::nullopt);
        return ConfigurationLoadOutcome::Missing{Configuration::factory(*ids_)};
    }
    // Someone else's file could bind the keys to their commands: it is not read at all.
    if (const auto foreign = files_->isOwnedByAnotherUser(path); foreign && *foreign) {
        logger(LogCategory::storage).warn("{} belongs to another user: it is not used", path.string());
        return unusable(ConfigurationLoadOutcome::OwnedByAnotherUser{Configuration::factory(*ids_)});
    }
    const auto bytes = present ? readStoredFile(path) : std::unexpected(present.error());
    if (!bytes) {
        logger(LogCategory::storage).warn("{}", bytes.error().message());
        return unreadable(ConfigurationFileProblem::ofRead(bytes.error(), linkTargetOf(path)).sentence());
    }
    gate_->rememberFile(*bytes);
    auto decoded = decodeReport(*bytes);
    if (!decoded) {
        if (const auto* newer = decoded.error().as<ConfigurationStoreError::UnsupportedVersion>()) {
            return unusable(
                ConfigurationLoadOutcome::NewerVersion{newer->version, Configuration::factory(*ids_)});
        }
        // A link that leads to some other file of the user's is named as such, not parsed aloud.
        if (auto target = linkTargetOf(path)) {
            return unreadable(ConfigurationFileProblem{ConfigurationFileProblem::Kind::notAConfiguration,
                                                       path, std::move(target)}
                                  .sentence());
        }
        return unreadable(failureText(decoded.error()));
    }

    ConfigurationLoadReport report;
    // Asked once, before the ignored items move into the report and the answer would change.
    const bool rewrites = decoded->changesTheFile();
    if (rewrites) {
        const auto kind = decoded->migratedFrom ? ConfigurationBackupKind::beforeMigration
                                                : ConfigurationBackupKind::beforeRepair;
        auto backup = preserveCurrentFile(kind, now);
        std::optional<std::string> unwritten;
        if (!backup) {
            unwritten = failureText(backup.error());
        } else if (auto written = writeCurrentFile(decoded->configuration); !written) {
            unwritten = failureText(written.error());
        } else {
            keepLastGoodCopy(*written, now);
        }
        report = ConfigurationLoadReport{decoded->migratedFrom, std::move(decoded->ignoredItems),
                                         backup ? std::optional(std::move(*backup)) : std::nullopt};
        if (unwritten) {
            // A read-only or full folder costs the saves, not the configuration: it is used as
            // loaded, and the file stays as it was.
            logger(LogCategory::storage).warn("the configuration is used unsaved: {}", *unwritten);
            return unusable(ConfigurationLoadOutcome::Loaded{std::move(decoded->configuration),
                                                             std::move(report), std::move(unwritten)});
        }
    }
    gate_->setBlocked(false);
    // A rewrite has put the repairs on disk, next to the backup of the original.
    gate_->setRepairBackupPending(!rewrites && decoded->repaired);
    if (!rewrites) {
        keepLastGoodCopy(*bytes, now);
    }
    return ConfigurationLoadOutcome::Loaded{std::move(decoded->configuration), std::move(report)};
}

KnobModeState ConfigurationStore::loadModeState() const {
    const auto bytes = files_->readFile(statePath(), ConfigurationLimits::maxStateFileBytes);
    if (!bytes) {
        return {};
    }
    const auto tree = parseJson(*bytes);
    if (!tree) {
        return {};
    }
    DecodeContext context;
    try {
        return decodeKnobModeState(JsonReader(*tree, context));
    } catch (const std::exception&) {
        return {};
    }
}

ConfigurationStore::Result<void> ConfigurationStore::saveModeState(const KnobModeState& state) const {
    if (auto folder = files_->createFolder(directory_); !folder) {
        return std::unexpected(folder.error());
    }
    auto bytes = writeJsonCompact(kestrune::encode(state));
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    if (auto written = files_->writeFileAtomically(statePath(), *bytes); !written) {
        return std::unexpected(written.error());
    }
    return {};
}

std::vector<ConfigurationBackup> ConfigurationStore::backups() const {
    std::vector<ConfigurationBackup> found;
    const auto names = files_->listFolder(directory_);
    if (!names) {
        return found;
    }
    for (const std::string& name : *names) {
        if (auto backup = ConfigurationBackup::fromPath(directory_ / name)) {
            found.push_back(std::move(*backup));
        }
    }
    std::ranges::sort(found, &ConfigurationBackup::isNewer);
    return found;
}

std::optional<ConfigurationBackup> ConfigurationStore::newestRestorableBackup() const {
    for (ConfigurationBackup& backup : backups()) {
        if (const auto foreign = files_->isOwnedByAnotherUser(backup.path); !foreign || *foreign) {
            continue;
        }
        const auto bytes = readStoredFile(backup.path);
        if (bytes && decodeReport(*bytes)) {
            return std::move(backup);
        }
    }
    return std::nullopt;
}

std::expected<std::optional<fs::path>, ConfigurationStoreError>
ConfigurationStore::preserveCurrentFile(ConfigurationBackupKind kind, Time now) const {
    const fs::path current = configurationPath();
    const auto present = files_->exists(current);
    if (!present) {
        return std::unexpected(ConfigurationStoreError::backupFailed(present.error().message()));
    }
    if (!*present) {
        return std::nullopt;
    }
    return keepUnderNewName(kind, now, [&](const fs::path& name) {
        return files_->copyFile(current, name, ConfigurationLimits::maxStoredFileBytes);
    });
}

std::expected<fs::path, ConfigurationStoreError>
ConfigurationStore::keepUnderNewName(ConfigurationBackupKind kind, Time now,
                                     const std::function<FileResult<void>(const fs::path&)>& keep) const {
    // Room is made before the copy, so that the kind never holds more than its share, even when
    // the process dies right after copying.
    trimBackups(kind, maxBackupsPerKind - 1);
    // A new copy always counts on from the highest counter of its kind and second: reusing a lower
    // name that trimming freed would make the newest copy sort as the oldest, and the next trim
    // would delete it. The copy creates its name exclusively, so a name taken meanwhile moves on.
    for (int counter = nextCounter(kind, now); counter <= mostBackupsPerSecond; ++counter) {
        fs::path candidate = directory_ / ConfigurationBackup::fileName(kind, now, counter);
        const auto kept = keep(candidate);
        if (kept) {
            return candidate;
        }
        if (kept.error().code != EEXIST) {
            return std::unexpected(ConfigurationStoreError::backupFailed(kept.error().message()));
        }
    }
    return std::unexpected(ConfigurationStoreError::backupFailed("nenhum nome livre para a cópia"));
}

std::expected<std::optional<fs::path>, ConfigurationStoreError>
ConfigurationStore::preserveCurrentFileForReplacement(ConfigurationBackupKind kind, Time now) const {
    auto backup = preserveCurrentFile(kind, now);
    if (!backup || !*backup) {
        return backup;
    }
    const auto bytes = readStoredFile(configurationPath());
    if (!bytes || !decodeReport(*bytes)) {
        if (auto kept = preserveCurrentFile(ConfigurationBackupKind::corrupt, now); !kept) {
            return std::unexpected(kept.error());
        }
    }
    return backup;
}

int ConfigurationStore::nextCounter(ConfigurationBackupKind kind, Time now) const {
    const std::string stamp = ConfigurationBackup::timestamp(now);
    int highest = 0;
    for (const ConfigurationBackup& backup : backups()) {
        if (backup.kind == kind && backup.stamp.starts_with(stamp)) {
            highest = std::max(highest, backup.counter());
        }
    }
    return highest + 1;
}

FileResult<std::string> ConfigurationStore::readStoredFile(const fs::path& path) const {
    return files_->readFile(path, ConfigurationLimits::maxStoredFileBytes);
}

void ConfigurationStore::trimBackups(ConfigurationBackupKind kind, std::size_t keeping) const {
    std::size_t kept = 0;
    for (const ConfigurationBackup& backup : backups()) {
        if (backup.kind == kind && ++kept > keeping) {
            (void)files_->remove(backup.path); // what stays behind goes with a later trim
        }
    }
}

ConfigurationStore::Result<void> ConfigurationStore::replaceCurrentFile(const Configuration& configuration,
                                                                        Time now) const {
    if (const auto problem = currentFileProblem()) {
        // What cannot be copied (a pipe, a link to some other file, a file that cannot be read) is put
        // aside whole, as a corrupt copy: the way out works whatever stands at the file's place, and
        // what a link led to is left as it was.
        const fs::path current = configurationPath();
        const auto aside = keepUnderNewName(ConfigurationBackupKind::corrupt, now, [&](const fs::path& name) {
            return files_->moveAside(current, name);
        });
        if (!aside) {
            return std::unexpected(aside.error());
        }
        logger(LogCategory::storage)
            .warn("{} could not be kept as it is: it was put aside as {}", current.string(), aside->string());
    } else if (auto backup = preserveCurrentFileForReplacement(ConfigurationBackupKind::beforeReplace, now);
               !backup) {
        return std::unexpected(backup.error());
    }
    auto written = writeCurrentFile(configuration);
    if (!written) {
        return std::unexpected(written.error());
    }
    gate_->setBlocked(false);
    gate_->setRepairBackupPending(false);
    keepLastGoodCopy(*written, now);
    return {};
}

ConfigurationStore::Result<std::string>
ConfigurationStore::writeCurrentFile(const Configuration& configuration) const {
    auto bytes = encode(configuration);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    if (auto folder = files_->createFolder(directory_); !folder) {
        return std::unexpected(folder.error());
    }
    // A link to a regular file of the user's that reads as a configuration (one kept in a synced
    // folder) is written through; the store has made sure of what it leads to before it writes.
    if (auto written = files_->writeThroughLinkAtomically(configurationPath(), *bytes); !written) {
        return std::unexpected(written.error());
    }
    gate_->rememberFile(*bytes);
    return std::move(*bytes);
}

std::expected<bool, ConfigurationStoreError> ConfigurationStore::preserveChangedFile(Time now) const {
    if (!gate_->remembersFile()) {
        return false;
    }
    const fs::path path = configurationPath();
    const auto present = files_->exists(path);
    if (!present) {
        return std::unexpected(ConfigurationStoreError::backupFailed(present.error().message()));
    }
    std::optional<std::string> contents;
    bool unreadable = false;
    if (*present) {
        auto bytes = readStoredFile(path);
        // What cannot be read cannot be compared: it is kept, or the save does not go ahead.
        unreadable = !bytes;
        contents = bytes ? std::optional(std::move(*bytes)) : std::nullopt;
    }
    if (!unreadable && !gate_->differsFromRemembered(contents)) {
        return false;
    }
    logger(LogCategory::storage)
        .warn("{} changed on disk since it was last read or written here: it is kept", path.string());
    if (auto kept = preserveCurrentFileForReplacement(ConfigurationBackupKind::beforeOverwrite, now); !kept) {
        return std::unexpected(kept.error());
    }
    return *present;
}

void ConfigurationStore::keepLastGoodCopy(std::string_view contents, Time now) const {
    for (const ConfigurationBackup& backup : backups()) {
        if (backup.kind == ConfigurationBackupKind::lastGood) {
            if (const auto newest = readStoredFile(backup.path); newest && *newest == contents) {
                return;
            }
            break;
        }
    }
    if (auto kept = preserveCurrentFile(ConfigurationBackupKind::lastGood, now); !kept) {
        const auto* failed = kept.error().as<ConfigurationStoreError::BackupFailed>();
        logger(LogCategory::storage)
            .warn("no last good copy of the configuration was kept: {}",
                  failed != nullptr ? failed->detail : kept.error().userMessage());
    }
}

std::optional<fs::path> ConfigurationStore::linkTargetOf(const fs::path& path) const {
    const auto target = files_->linkTarget(path);
    if (!target || *target == path) {
        return std::nullopt;
    }
    return *target;
}

std::optional<ConfigurationFileProblem> ConfigurationStore::currentFileProblem() const {
    using Kind = ConfigurationFileProblem::Kind;
    const fs::path path = configurationPath();
    const auto target = files_->linkTarget(path);
    if (!target) {
        return ConfigurationFileProblem::ofRead(target.error(), std::nullopt);
    }
    std::optional<fs::path> linked = *target != path ? std::optional(*target) : std::nullopt;
    const auto present = files_->exists(path);
    if (!present) {
        return ConfigurationFileProblem::ofRead(present.error(), linked);
    }
    if (!*present) {
        // Written through, a link that leads nowhere would create a file wherever it points.
        return linked ? std::optional(ConfigurationFileProblem{Kind::notAConfiguration, path, linked})
                      : std::nullopt;
    }
    const auto foreign = files_->isOwnedByAnotherUser(path);
    if (!foreign) {
        return ConfigurationFileProblem::ofRead(foreign.error(), linked);
    }
    if (*foreign) {
        return ConfigurationFileProblem{Kind::ownedByAnotherUser, path, linked};
    }
    const auto bytes = readStoredFile(path);
    if (!bytes) {
        return ConfigurationFileProblem::ofRead(bytes.error(), linked);
    }
    // A file of this folder's own is kept whatever it holds; a link is followed only to a
    // configuration (of any version), never to some other file of the user's.
    if (linked) {
        const auto decoded = decodeReport(*bytes);
        if (!decoded && decoded.error().kind() != ConfigurationStoreError::Kind::unsupportedVersion) {
            return ConfigurationFileProblem{Kind::notAConfiguration, path, linked};
        }
    }
    return std::nullopt;
}

ConfigurationStore::Result<Configuration> ConfigurationStore::restore(const ConfigurationBackup& backup,
                                                                      Time now) const {
    const auto bytes = readStoredFile(backup.path);
    if (!bytes) {
        return std::unexpected(ConfigurationStoreError::unreadable(backup.path.string()));
    }
    auto decoded = decode(*bytes);
    if (!decoded) {
        return std::unexpected(decoded.error());
    }
    if (auto replaced = replaceCurrentFile(*decoded, now); !replaced) {
        return std::unexpected(replaced.error());
    }
    return std::move(*decoded);
}

ConfigurationStore::Result<Configuration> ConfigurationStore::startFromScratch(Time now) const {
    Configuration factory = Configuration::factory(*ids_);
    if (auto replaced = replaceCurrentFile(factory, now); !replaced) {
        return std::unexpected(replaced.error());
    }
    return factory;
}

} // namespace kestrune
