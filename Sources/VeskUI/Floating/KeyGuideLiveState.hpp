#pragma once

// What the key guide reads of the running application: the configuration, the app in front and
// the knob's modes, from which its content is built, and nothing else of it, so that showing the
// guide makes no window model and its panel never holds the running application whole. Main loop
// only.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Floating/KeyGuideContent.hpp"

#include <functional>
#include <vector>

namespace kestrune {

class AppRuntime;

class KeyGuideLiveState final {
public:
    // `runtime` outlives the state.
    explicit KeyGuideLiveState(const AppRuntime& runtime);

    // What the guide shows now.
    KeyGuideContent content() const;
    // Runs `onChange` whenever `content()` may have changed, for as long as the subscriptions added
    // to `into` last.
    void followContent(std::vector<Subscription>& into, const std::function<void()>& onChange) const;

private:
    const AppRuntime& runtime_;
};

} // namespace kestrune
