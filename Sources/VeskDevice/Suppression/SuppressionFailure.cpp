/*
 * Finds the log text by asking which case the variant holds: three carry their own text, and
 * deviceNotConnected, which has none, reaches the fixed sentence.
 */
#include "VeskDevice/Suppression/SuppressionFailure.hpp"

namespace kestrune {

std::string SuppressionFailure::text() const {
    if (const auto* unavailable = std::get_if<WatchdogUnavailable>(&value_)) {
        return unavailable->text;
    }
    if (const auto* refused = std::get_if<Refused>(&value_)) {
        return refused->text;
    }
    if (const auto* notStored = std::get_if<NotStored>(&value_)) {
        return notStored->text;
    }
    return "the keyboard is not connected";
}

} // namespace kestrune
