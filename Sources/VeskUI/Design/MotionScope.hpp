#pragma once

// Changes made from the side panels move together: the caller runs its edit inside `withMotion`,
// and every view that rebuilds or moves because of it reads the movement while it does and
// animates with it. Outside a scope views change at once. Main loop only.

#include "VeskUI/Design/ThemeMetrics.hpp"

#include <functional>
#include <optional>

namespace kestrune {

// Runs `change` with `movement` in force; scopes nest, and each restores the one it found.
void withMotion(const Theme::Movement& movement, const std::function<void()>& change);
// The movement of the change being made now; none outside every scope.
std::optional<Theme::Movement> motionInForce();

} // namespace kestrune
