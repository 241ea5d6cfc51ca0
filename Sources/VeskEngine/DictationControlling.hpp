#pragma once

namespace kestrune {

// Dictation as keys start and stop it.
class DictationControlling {
public:
    virtual ~DictationControlling() = default;

    // The hold-to-talk key went down, or up.
    virtual void beginHold() = 0;
    virtual void endHold() = 0;
    // The tap-to-start-and-stop key was pressed.
    virtual void toggle() = 0;
};

} // namespace kestrune
