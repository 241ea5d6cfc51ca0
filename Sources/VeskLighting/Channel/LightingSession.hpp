#pragma once

#include "VeskLighting/Channel/LightingTransport.hpp"

#include <functional>
#include <memory>

namespace kestrune {

// An open transport and the way to close it; `close` may be called from any thread.
struct LightingSession {
    std::shared_ptr<LightingTransport> transport;
    std::function<void()> close;
};

} // namespace kestrune
