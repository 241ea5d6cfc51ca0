#pragma once

// Importing a configuration file the user chose. It comes from outside, so it is read within a size
// limit, through the store's one reader, and checked text by text before the user reviews it.
//
// The save gate opens only when the imported configuration is installed: while the file on disk is
// protected (unreadable, or written by a newer version), an import that the user cancels at review
// leaves the gate shut, so the fallback configuration in memory can never overwrite that file.

#include "VeskRules/Configuration/ConfigurationStore.hpp"

#include <expected>
#include <filesystem>

namespace kestrune {

struct ConfigurationImport {
    // Reads and checks the file: `invalid` with a translated sentence for a file that is too large,
    // not local, not a regular file (a folder, a pipe: refused without blocking) or holds a text
    // problem; `unreadable` with the path when reading fails; the reader's own errors unchanged.
    // Older schemas are migrated and skipped items dropped silently.
    static std::expected<Configuration, ConfigurationStoreError>
    readForImport(const FileSystem& files, const std::filesystem::path& file);

    // `readForImport`, then a "before-import" backup of the current "config.json" (when there is
    // one). The gate is left as it is, and nothing is written but the backup.
    static std::expected<Configuration, ConfigurationStoreError>
    importConfiguration(const ConfigurationStore& store, const std::filesystem::path& file,
                        ConfigurationStore::Time now);

    // Installs the configuration the user accepted after reviewing an import: opens the gate and
    // saves it as "config.json". When the save fails the gate is shut again as it was.
    static ConfigurationStore::Result<void> install(const ConfigurationStore& store,
                                                    const Configuration& configuration);
};

} // namespace kestrune
