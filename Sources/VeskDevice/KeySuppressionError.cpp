/*
 * Picks the error's text: three cases carry their own message, returned unchanged, and whatever
 * remains gets the fixed sentence about the missing HID service.
 */
#include "VeskDevice/KeySuppressionError.hpp"

namespace kestrune {

std::string KeySuppressionError::message() const {
    if (const auto* failed = std::get_if<Failed>(&value_)) {
        return failed->message;
    }
    if (const auto* notStored = std::get_if<NotStored>(&value_)) {
        return notStored->message;
    }
    if (const auto* unavailable = std::get_if<WatchdogUnavailable>(&value_)) {
        return unavailable->message;
    }
    return "The keyboard has no HID service to take keys over on.";
}

} // namespace kestrune
