/*
 * Words an event for the user: a failure keeps its ready-made text, a spent budget borrows the
 * controller error's message, and successful writes give none.
 */
#include "VeskLighting/Control/LightingControllerEvent.hpp"

#include "VeskLighting/Control/LightingControllerError.hpp"

namespace kestrune {

std::optional<std::string> LightingControllerEvent::userMessage() const {
    if (const auto* failed = as<Failed>()) {
        return failed->text;
    }
    if (const auto* limited = as<Limited>()) {
        return LightingControllerError(LightingControllerError::WriteLimited{limited->retryAfter}).message();
    }
    return std::nullopt;
}

} // namespace kestrune
