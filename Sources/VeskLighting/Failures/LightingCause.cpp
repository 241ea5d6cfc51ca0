#include "VeskLighting/Failures/LightingCause.hpp"

#include "VeskLighting/Failures/LightingFailure.hpp"

namespace kestrune {

LightingCause::LightingCause(LightingFailure failure)
    : failure_(std::make_shared<const LightingFailure>(std::move(failure))) {}

bool LightingCause::operator==(const LightingCause& other) const {
    return *failure_ == *other.failure_;
}

} // namespace kestrune
