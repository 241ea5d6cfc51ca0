/*
 * Opens the candidates in order, reads a bounded amount of the first that opens and parses it line
 * by line. Parsing starts from the defaults and overwrites a field when its key has a non-empty
 * value, so a partial file still gives a usable result.
 */
#include "Platform/Session/OsRelease.hpp"

#include "Platform/Text/Text.hpp"

#include <array>
#include <fstream>

namespace kestrune {

namespace {

// Far more than any real file holds; a larger one is not an os-release file.
constexpr std::streamsize osReleaseMaxBytes = 64 * 1024;

// The value of an assignment as the shell would read it.
std::string osReleaseValue(std::string_view raw) {
    raw = text::trimmedView(raw);
    // The size test keeps a lone quote character from counting as both the opening and the closing
    // one.
    if (raw.size() >= 2 && raw.front() == '\'' && raw.back() == '\'') {
        return std::string(raw.substr(1, raw.size() - 2));
    }
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') {
        raw = raw.substr(1, raw.size() - 2);
        std::string value;
        for (std::size_t at = 0; at < raw.size(); ++at) {
            // A backslash is dropped before a double quote, backslash, dollar or backtick; before
            // other characters, or at the end, it is kept.
            const bool escapes = raw[at] == '\\' && at + 1 < raw.size() &&
                                 std::string_view("\"\\$`").find(raw[at + 1]) != std::string_view::npos;
            value += raw[escapes ? ++at : at];
        }
        return value;
    }
    return std::string(raw);
}

} // namespace

OsRelease OsRelease::parse(std::string_view text) {
    OsRelease release;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text::trimmedView(text.substr(0, end));
        // Advanced before the checks below, so that a skipped line cannot be read again forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const std::size_t equals = line.find('=');
        if (line.starts_with('#') || equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = line.substr(0, equals);
        std::string value = osReleaseValue(line.substr(equals + 1));
        // NAME="" therefore keeps the default name, and an empty duplicate does not erase an
        // earlier value.
        if (value.empty()) {
            continue;
        }
        if (key == "NAME") {
            release.name = std::move(value);
        } else if (key == "VERSION_ID") {
            release.versionID = std::move(value);
        }
    }
    return release;
}

OsRelease OsRelease::read(std::span<const std::filesystem::path> candidates) {
    for (const std::filesystem::path& candidate : candidates) {
        std::ifstream file(candidate, std::ios::binary);
        if (!file) {
            continue;
        }
        std::string contents(osReleaseMaxBytes, '\0');
        file.read(contents.data(), osReleaseMaxBytes);
        // A file shorter than the buffer ends the read early; gcount gives the bytes that did
        // arrive, and the zero padding is cut off.
        contents.resize(static_cast<std::size_t>(file.gcount()));
        return parse(contents);
    }
    return {};
}

OsRelease OsRelease::current() {
    static const std::array<std::filesystem::path, 2> systemFiles{"/etc/os-release", "/usr/lib/os-release"};
    return read(systemFiles);
}

} // namespace kestrune
