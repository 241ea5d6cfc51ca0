#pragma once

// The built-in presets for calls and presentations: the video-call apps and meeting pages, the
// notes of a meeting, any call whatever the app, and presenting slides.

#include "VeskPresets/Preset.hpp"

namespace kestrune {

struct FactoryMeetings {
    static const FactoryPreset& googleMeet();
    static const FactoryPreset& granola();
    static const FactoryPreset& zoom();
    static const FactoryPreset& teams();
    static const FactoryPreset& jitsiMeet();
    static const FactoryPreset& anyMeeting();
    static const FactoryPreset& presentation();

    // `zoom` to `presentation`.
    static const FactoryList& otherMeetingPresets();
    // `googleMeet`, `granola`, then `otherMeetingPresets`.
    static const FactoryList& all();
};

} // namespace kestrune
