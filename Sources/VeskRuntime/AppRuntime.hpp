#pragma once

// The running application's state, apart from any window: what the key path, the lights and the
// routines read and keep current whether or not the window was ever shown. The window's store
// observes it and forwards its edits to it. Main loop only.

#include "VeskRuntime/LiveConfiguration.hpp"

namespace kestrune {

class RuntimeServices;

class AppRuntime {
public:
    AppRuntime(Configuration configuration, RuntimeServices& services);
    AppRuntime(const AppRuntime&) = delete;
    AppRuntime& operator=(const AppRuntime&) = delete;

    LiveConfiguration& configuration() { return configuration_; }
    const LiveConfiguration& configuration() const { return configuration_; }

private:
    LiveConfiguration configuration_;
};

} // namespace kestrune
