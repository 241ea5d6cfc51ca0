/*
 * Derives the code and the log text from whichever case the error holds; only a failed open
 * carries a code.
 */
#include "VeskDevice/HIDMonitorError.hpp"

#include <fmt/format.h>

namespace kestrune {

std::int32_t HIDMonitorError::code() const {
    const auto* failed = std::get_if<OpenFailed>(&value_);
    return failed != nullptr ? failed->code : 0;
}

std::string HIDMonitorError::message() const {
    if (const auto* failed = std::get_if<OpenFailed>(&value_)) {
        // The unsigned cast prints a negative code as its bit pattern: -1 gives 0xFFFFFFFF, not a
        // minus sign.
        return fmt::format("The HID manager could not be opened and no matched device opened by itself "
                           "(IOReturn 0x{:08X}).",
                           static_cast<std::uint32_t>(failed->code));
    }
    return "The receiver's input nodes may not be read (the udev rule gives the user that access), so its "
           "keys "
           "cannot be read.";
}

} // namespace kestrune
