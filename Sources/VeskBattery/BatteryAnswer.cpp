/*
 * Puts a failed battery read into words; a reason that is present is used even when it is empty.
 */
#include "VeskBattery/BatteryAnswer.hpp"

namespace kestrune {

std::string BatteryReadError::message() const {
    return reason.value_or("The keyboard did not report its battery.");
}

} // namespace kestrune
