#pragma once

// The moves a side panel offers for where a function comes from: customise it for the app in
// front, give it back to all apps, or undo the last such move of the store. Each flag says whether
// its button is there at all; each move runs inside the main window's swap.

#include "VeskRules/KeyControl.hpp"

#include <functional>

namespace kestrune {

class ProfilesStore;

struct FunctionOriginChoices {
    bool canCustomize = false;
    bool canReturn = false;
    bool canUndo = false;
    std::function<void()> customize;
    std::function<void()> returnToGlobal;
    std::function<void()> undo;

    // For a key of the selected profile, and for the knob's rotation; read from the profiles as
    // they are now. The moves re-read them when they run.
    static FunctionOriginChoices forKey(ProfilesStore& store, KeyControl key);
    static FunctionOriginChoices forKnob(ProfilesStore& store);
};

} // namespace kestrune
