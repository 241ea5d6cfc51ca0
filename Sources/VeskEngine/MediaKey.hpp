#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrune {

// The media keys the engine can press. The raw value is the key's media key type, which the event
// poster maps to the key it sends.
enum class MediaKey : std::int32_t {
    soundUp = 0,
    soundDown = 1,
    brightnessUp = 2,
    brightnessDown = 3,
    mute = 7,
    playPause = 16,
    next = 17,
    previous = 18,
};

// The key with that type; none for every other value.
std::optional<MediaKey> mediaKeyFromRaw(std::int32_t rawValue);
// The case name ("soundUp").
std::string_view name(MediaKey key);

} // namespace kestrune
