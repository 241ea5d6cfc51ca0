/*
 * Defines the error's copies, moves, destructor and comparison as the defaulted ones, so their
 * variant code is emitted here and not in every includer.
 */
#include "VeskLighting/Protocol/LightingError.hpp"

namespace kestrune {

LightingError::LightingError(const LightingError& other) = default;
LightingError::LightingError(LightingError&& other) noexcept = default;
LightingError& LightingError::operator=(const LightingError& other) = default;
LightingError& LightingError::operator=(LightingError&& other) noexcept = default;
LightingError::~LightingError() = default;
bool LightingError::operator==(const LightingError& other) const = default;

} // namespace kestrune
