/*
 * Reads the failure sentence in place; the pointer must not outlive the status.
 */
#include "VeskLighting/State/LightsStatus.hpp"

namespace kestrune {

const std::string* LightsStatus::failureMessage() const {
    const auto* failed = std::get_if<Failed>(&case_);
    return failed != nullptr ? &failed->message : nullptr;
}

} // namespace kestrune
