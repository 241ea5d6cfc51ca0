#pragma once

// The desktop's side of the frontmost app watcher: which app is frontmost now, and each later
// activation. Reports arrive on the main loop.

#include "VeskContext/FrontmostResolver.hpp"

#include <functional>
#include <optional>

namespace kestrune {

class AppActivations {
public:
    using Observer = std::function<void(std::optional<ActivatedApp>)>;

    virtual ~AppActivations() = default;

    virtual std::optional<ActivatedApp> frontmost() = 0;
    // Replaces any earlier observer.
    virtual void observe(Observer observer) = 0;
    virtual void stopObserving() = 0;
};

} // namespace kestrune
