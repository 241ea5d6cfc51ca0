#pragma once

#include "VeskRules/Presets/PresetFileError.hpp"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace kestrune {

class FileSystem;

// Reads a file that came from outside (a preset, a light style, a configuration to import) into
// memory, refusing anything that is not a plain local file within a size limit. It never blocks on a
// pipe or a device and never reads more than `limit` + 1 bytes, however large the file is or grows.
struct PresetFileReader {
    // `location` is a file system path. Text that is an address with a scheme ("https://…",
    // "file://…") is refused as `notLocalFile`: the views hand over local paths, never addresses.
    // Returns the file's bytes, or `notLocalFile`, `notRegularFile`, `unreadable` or `tooLarge(size)`.
    static std::expected<std::string, PresetFileError> read(const FileSystem& files,
                                                            std::string_view location, std::int64_t limit);
    // Text that names an address with a scheme and "//" rather than a file system path.
    static bool isAddress(std::string_view location);
};

} // namespace kestrune
