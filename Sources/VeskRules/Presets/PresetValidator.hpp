#pragma once

#include "VeskRules/Presets/PresetLimits.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

struct PresetDocument;

// The rules a preset must meet to exist. Never changes the document.
struct PresetValidator {
    // The longest app identifier accepted, in characters.
    static constexpr std::size_t maxBundleIDLength = PresetLimits::maxBundleIDLength;

    // Every problem as a sentence in the language in force, grouped in the order identity, apps,
    // keys, knob, schemes, translations, and last the sentence for a preset that does nothing. An
    // empty list means the preset is valid; a caller that shows one reason shows the first.
    static std::vector<std::string> problems(const PresetDocument& document);

    // An app identifier: an ASCII letter or digit, then at most 154 ASCII letters, digits, dots,
    // hyphens or underscores. Apps are known here by their desktop-entry IDs, which need no dot and
    // may hold underscores ("firefox", "sublime_text", "org.gnome.Nautilus"). Case is kept as it
    // is; the whole text must match, so a trailing line break is refused like any other character.
    static bool isValidBundleID(std::string_view text);

    // Exactly one character of at most 16 scalars that is an emoji (a scalar of U+0100 or above with
    // the Emoji property), with no stacked marks and no invisible scalar but joiners and the tag
    // characters of flag sequences.
    static bool isSingleEmoji(std::string_view text);

    // Exactly two lower-case ASCII letters ("pt").
    static bool isLanguageCode(std::string_view text);
};

} // namespace kestrune
