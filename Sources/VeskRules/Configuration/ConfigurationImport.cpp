/*
 * Brings in a configuration file chosen by the user, in two steps with the user's review between
 * them. importConfiguration reads and checks the file through readForImport, backs up the current
 * one and hands the result back; install later opens the save gate and stores what was accepted.
 * Failures travel as ConfigurationStoreError values, and a failure at one step ends the ones after
 * it.
 */
#include "VeskRules/Configuration/ConfigurationImport.hpp"

#include "VeskRules/Configuration/ConfigurationImportCheck.hpp"
#include "VeskRules/Configuration/ConfigurationLimits.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetFileReader.hpp"

namespace kestrune {

namespace {

constexpr std::int64_t bytesPerKB = 1024;

// The reader's refusals in the words of an import, translated now and fixed in the error.
ConfigurationStoreError importError(const PresetFileError& error, const std::filesystem::path& file) {
    switch (error.kind()) {
    case PresetFileError::Kind::tooLarge: {
        const std::int64_t size = error.as<PresetFileError::TooLarge>()->size;
        // The size is rounded up so that a file just over the limit does not appear to equal it:
        // 2049 bytes give (2049 + 1023) / 1024 = 3 KB, where plain division would give 2.
        return ConfigurationStoreError::invalid(
            L10n::tr("Esse arquivo é grande demais para ser uma configuração (%d KB; o limite é %d KB).",
                     (size + bytesPerKB - 1) / bytesPerKB,
                     static_cast<std::int64_t>(ConfigurationLimits::maxImportFileBytes) / bytesPerKB));
    }
    case PresetFileError::Kind::notLocalFile:
        return ConfigurationStoreError::invalid(
            L10n::tr("Só abro arquivos que estão neste computador, não links da internet."));
    case PresetFileError::Kind::notRegularFile:
        return ConfigurationStoreError::invalid(L10n::tr("Esse item não é um arquivo comum."));
    default:
        // Any other refusal is reduced to the path; the reader's more exact reason is not passed
        // on.
        return ConfigurationStoreError::unreadable(file.string());
    }
}

} // namespace

std::expected<Configuration, ConfigurationStoreError>
ConfigurationImport::readForImport(const FileSystem& files, const std::filesystem::path& file) {
    const std::expected<std::string, PresetFileError> bytes = PresetFileReader::read(
        files, file.native(), static_cast<std::int64_t>(ConfigurationLimits::maxImportFileBytes));
    if (!bytes) {
        // Built as a named value: returning the temporary trips a false "maybe uninitialized" in g++ 12.
        std::expected<Configuration, ConfigurationStoreError> refused =
            std::unexpected(importError(bytes.error(), file));
        return refused;
    }
    std::expected<DecodedConfiguration, ConfigurationStoreError> decoded =
        ConfigurationStore::decodeReport(*bytes);
    if (!decoded) {
        return std::unexpected(decoded.error());
    }
    const std::vector<std::string> problems = ConfigurationImportCheck::problems(decoded->configuration);
    if (!problems.empty()) {
        // Only the first problem is told, even when the check finds several.
        return std::unexpected(ConfigurationStoreError::invalid(problems.front()));
    }
    // The explicit move is needed because a member of a local object is not moved implicitly on
    // return.
    return std::move(decoded->configuration);
}

std::expected<Configuration, ConfigurationStoreError>
ConfigurationImport::importConfiguration(const ConfigurationStore& store, const std::filesystem::path& file,
                                         ConfigurationStore::Time now) {
    std::expected<Configuration, ConfigurationStoreError> configuration = readForImport(store.files(), file);
    if (!configuration) {
        return configuration;
    }
    // Done only after the import has been read and checked, so a refused file leaves no backup
    // behind. If the backup fails, the import ends here and the configuration is not handed over.
    if (auto backup = store.preserveCurrentFileForReplacement(ConfigurationBackupKind::beforeImport, now);
        !backup) {
        return std::unexpected(backup.error());
    }
    return configuration;
}

ConfigurationStore::Result<void> ConfigurationImport::install(const ConfigurationStore& store,
                                                              const Configuration& configuration) {
    SaveGate& gate = store.saveGate();
    // Remembered before opening, so that a failed save restores the earlier state instead of
    // shutting a gate that was already open.
    const bool wasBlocked = gate.isBlocked();
    // Opened before save() is called, since a shut gate protects the file on disk from being
    // overwritten. After a successful save it stays open.
    gate.setBlocked(false);
    if (ConfigurationStore::Result<bool> saved = store.save(configuration); !saved) {
        gate.setBlocked(wasBlocked);
        return std::unexpected(saved.error());
    }
    return {};
}

} // namespace kestrune
