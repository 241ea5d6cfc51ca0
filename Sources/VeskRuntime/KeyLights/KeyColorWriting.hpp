#pragma once

// What the key colours' writers ask of the world outside the running application: writing key
// colours to the keyboard. The running application's services (`RuntimeServices`) are this, so the
// writers need nothing else of them. Main loop only.

#include "VeskLighting/Keys/KeyLightApplyResult.hpp"
#include "VeskRules/KeyLights/KeyLightPlan.hpp"

#include <functional>

namespace kestrune {

class KeyColorWriting {
public:
    using KeyColorsDone = std::move_only_function<void(KeyLightApplyResult)>;

    KeyColorWriting() = default;
    virtual ~KeyColorWriting() = default;
    KeyColorWriting(const KeyColorWriting&) = delete;
    KeyColorWriting& operator=(const KeyColorWriting&) = delete;

    // Writes the key colours the current configuration selects, or exactly `plan`; `done` runs
    // later on the main loop with the answer, never inside the call.
    virtual void applyKeyColorsToKeyboard(KeyColorsDone done) = 0;
    virtual void applyKeyColors(const KeyLightPlan& plan, KeyColorsDone done) = 0;
};

} // namespace kestrune
