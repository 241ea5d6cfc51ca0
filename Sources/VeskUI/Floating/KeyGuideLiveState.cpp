/*
 * Reads the configuration, the app in front and the knob's modes from the runtime, and builds the
 * guide's content anew at each call.
 */
#include "VeskUI/Floating/KeyGuideLiveState.hpp"

#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Services/FollowChanges.hpp"

namespace kestrune {

KeyGuideLiveState::KeyGuideLiveState(const AppRuntime& runtime)
    : runtime_(runtime) {}

KeyGuideContent KeyGuideLiveState::content() const {
    return KeyGuideLogic::content(runtime_.configuration().current(), runtime_.frontmostApp.value(),
                                  runtime_.modeState.value());
}

void KeyGuideLiveState::followContent(std::vector<Subscription>& into,
                                      const std::function<void()>& onChange) const {
    // These are the sources content() reads. One added there must be followed here too, or the
    // guide goes stale.
    followChanges(into, onChange, runtime_.configuration().observed(), runtime_.frontmostApp,
                  runtime_.modeState);
}

} // namespace kestrune
