#pragma once

#include <string>

namespace kestrune {

// What became of a preset file opened with the application, for the launch that handed it over:
// it exits well only once the file is kept.
struct PresetFileOutcome {
    enum class Kind {
        noPresetFile,   // none of the files was a preset file: nothing to keep
        kept,           // among the own presets, on disk
        awaitingReview, // held for the person's look in the window, kept only once they confirm
        unreadable,     // the file could not be read or decoded
        notKept,        // read, but not kept (the own presets are at their limit, the disk failed)
    };

    Kind kind = Kind::noPresetFile;
    // Why it was not kept, as the window says it.
    std::string sentence;

    bool operator==(const PresetFileOutcome&) const = default;
};

} // namespace kestrune
