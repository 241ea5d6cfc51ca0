#pragma once

#include <cstddef>

namespace kestrune {

// Limits for the texts of a configuration that came from outside, in characters, and for the file
// it came in, in bytes.
struct ConfigurationLimits {
    static constexpr std::size_t maxImportFileBytes = 1048576; // 1 MiB, accepted exactly
    static constexpr std::size_t maxNameLength = 100;          // profiles, routines, apps, the keyboard
    static constexpr std::size_t maxEmojiLength = 8;
    static constexpr std::size_t maxTypedTextLength = 5000;
    static constexpr std::size_t maxCommandLength = 20000;
    static constexpr std::size_t maxAddressLength = 2048;
    static constexpr std::size_t maxPathLength = 1024;
    static constexpr std::size_t maxShortcutNameLength = 200;
};

} // namespace kestrune
