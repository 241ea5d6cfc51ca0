#pragma once

#include <cstddef>
#include <string_view>

namespace kestrune {

// The rules a preset must meet to exist.
struct PresetValidator {
    // The longest app identifier accepted, in characters.
    static constexpr std::size_t maxBundleIDLength = 155;

    // An app identifier: it holds a ".", starts with an ASCII letter or digit and continues with at
    // most 154 ASCII letters, digits, dots or hyphens. Case is kept as it is; the whole text must
    // match, so a trailing line break is refused like any other character.
    static bool isValidBundleID(std::string_view text);
};

} // namespace kestrune
