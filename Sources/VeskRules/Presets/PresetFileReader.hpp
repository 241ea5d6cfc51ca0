#pragma once

#include "VeskRules/Presets/PresetFileError.hpp"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace kestrune {

// Reads a file that came from outside (a preset, a light style, a configuration to import) into
// memory, refusing anything that is not a plain local file within a size limit. It never blocks on a
// pipe or a device and never reads more than `limit` + 1 bytes, however large the file is or grows.
struct PresetFileReader {
    static constexpr std::size_t chunkSize = 16384;

    // `location` is a file system path. Text that is an address with a scheme ("https://…",
    // "file://…") is refused as `notLocalFile`: the views hand over local paths, never addresses.
    // Returns the file's bytes, or `notLocalFile`, `notRegularFile`, `unreadable` or `tooLarge(size)`.
    static std::expected<std::string, PresetFileError> read(std::string_view location, std::int64_t limit);
};

} // namespace kestrune
