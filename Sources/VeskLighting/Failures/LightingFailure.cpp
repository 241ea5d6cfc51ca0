/*
 * Keeps the copy, move, destruction and comparison of the eight-alternative failure value in one
 * object file; each is the plain memberwise operation on the variant.
 */
#include "VeskLighting/Failures/LightingFailure.hpp"

namespace kestrune {

LightingFailure::LightingFailure(const LightingFailure& other) = default;
LightingFailure::LightingFailure(LightingFailure&& other) noexcept = default;
LightingFailure& LightingFailure::operator=(const LightingFailure& other) = default;
LightingFailure& LightingFailure::operator=(LightingFailure&& other) noexcept = default;
LightingFailure::~LightingFailure() = default;
bool LightingFailure::operator==(const LightingFailure& other) const = default;

} // namespace kestrune
