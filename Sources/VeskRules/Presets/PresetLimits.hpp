#pragma once

#include <cstddef>
#include <cstdint>

namespace kestrune {

// The bounds of presets and of preset files. Lengths of texts are counted in characters (grapheme
// clusters), as the validator counts them.
struct PresetLimits {
    static constexpr std::int64_t maxFileBytes = 65536;
    static constexpr int maxJSONDepth = 10;
    static constexpr std::size_t maxJSONNodes = 2500;
    static constexpr std::size_t maxNameLength = 60;
    static constexpr std::size_t maxDescriptionLength = 280;
    static constexpr std::size_t maxAuthorLength = 60;
    static constexpr std::size_t maxKeyLabelLength = 40;
    static constexpr std::size_t maxSlugLength = 60;
    static constexpr std::size_t maxApps = 8;
    static constexpr std::size_t maxKnobModes = 8;
    static constexpr std::size_t maxLightSchemes = 4;
    static constexpr std::size_t maxTranslations = 8;
    static constexpr std::size_t maxTypedTextLength = 500;
    static constexpr std::size_t maxURLLength = 2048;
    static constexpr std::size_t maxPathLength = 1024;
    static constexpr std::size_t maxShortcutNameLength = 120;
    static constexpr std::size_t maxBundleIDLength = 155;
    static constexpr std::size_t maxMyPresets = 300;
    // A scheme's name, as the configuration's schemes bound theirs.
    static constexpr std::size_t maxSchemeNameLength = 40;
};

} // namespace kestrune
