/*
 * Converts media keys from raw numbers and to names through one table, so a new case needs a row
 * there to be found by either lookup.
 */
#include "VeskEngine/MediaKey.hpp"

#include <array>
#include <utility>

namespace kestrune {

namespace {

constexpr std::array<std::pair<MediaKey, std::string_view>, 8> mediaKeyNames = {{
    {MediaKey::soundUp, "soundUp"},
    {MediaKey::soundDown, "soundDown"},
    {MediaKey::brightnessUp, "brightnessUp"},
    {MediaKey::brightnessDown, "brightnessDown"},
    {MediaKey::mute, "mute"},
    {MediaKey::playPause, "playPause"},
    {MediaKey::next, "next"},
    {MediaKey::previous, "previous"},
}};

} // namespace

// The table check keeps out numbers that name no case: 7 gives mute, while 4 gives none.
std::optional<MediaKey> mediaKeyFromRaw(std::int32_t rawValue) {
    for (const auto& [key, keyName] : mediaKeyNames) {
        if (static_cast<std::int32_t>(key) == rawValue) {
            return key;
        }
    }
    return std::nullopt;
}

std::string_view name(MediaKey key) {
    for (const auto& [candidate, keyName] : mediaKeyNames) {
        if (candidate == key) {
            return keyName;
        }
    }
    // An empty name marks a value that has no row.
    return {};
}

} // namespace kestrune
