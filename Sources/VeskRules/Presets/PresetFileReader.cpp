#include "VeskRules/Presets/PresetFileReader.hpp"

#include "Platform/Files/FileSystem.hpp"
#include "Platform/Text/Text.hpp"

#include <algorithm>

namespace kestrune {

// An address starts with a scheme (a letter, then letters, digits, "+", "-" or ".") and "://".
// A path such as "notes:draft/a.json" has no "//" after its colon and stays a path.
bool PresetFileReader::isAddress(std::string_view text) {
    if (text.empty() || !text::isAsciiLetter(text.front())) {
        return false;
    }
    const std::size_t end =
        text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.");
    return end != std::string_view::npos && text.substr(end).starts_with("://");
}

std::expected<std::string, PresetFileError>
PresetFileReader::read(const FileSystem& files, std::string_view location, std::int64_t limit) {
    if (isAddress(location)) {
        return std::unexpected(PresetFileError::notLocalFile());
    }
    auto bytes = files.readFile(std::filesystem::path(location),
                                static_cast<std::size_t>(std::max<std::int64_t>(limit, 0)));
    if (bytes) {
        return std::move(*bytes);
    }
    if (bytes.error().isNotRegularFile()) {
        return std::unexpected(PresetFileError::notRegularFile());
    }
    if (bytes.error().isTooLarge()) {
        return std::unexpected(PresetFileError::tooLarge(static_cast<std::int64_t>(bytes.error().size)));
    }
    return std::unexpected(PresetFileError::unreadable());
}

} // namespace kestrune
