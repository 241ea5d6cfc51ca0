#pragma once

#include <cstddef>

namespace kestrune {

// Limits for the texts of a configuration that came from outside, in characters, and for the file
// it came in, in bytes.
struct ConfigurationLimits {
    static constexpr std::size_t maxImportFileBytes = 1048576; // 1 MiB, accepted exactly
    // The store's own files are read within generous bounds, so that one linked to a device or grown
    // without end cannot exhaust memory; anything larger is unreadable and left as it is.
    static constexpr std::size_t maxStoredFileBytes = 16 * 1048576; // "config.json" and its backups
    static constexpr std::size_t maxStateFileBytes = 1048576;       // "state.json"
    static constexpr std::size_t maxNameLength = 100;               // profiles, routines, apps, the keyboard
    static constexpr std::size_t maxEmojiLength = 8;
    static constexpr std::size_t maxTypedTextLength = 5000;
    static constexpr std::size_t maxCommandLength = 20000;
    static constexpr std::size_t maxAddressLength = 2048;
    static constexpr std::size_t maxPathLength = 1024;
    static constexpr std::size_t maxShortcutNameLength = 200;
};

} // namespace kestrune
