#pragma once

// Makes the surface the heads-up displays are drawn on instead of their own windows; none: their
// windows. Each panel asks for its surface at its first showing.

#include "Platform/Overlay/HeadsUpSurface.hpp"

#include <functional>
#include <memory>

namespace kestrune {

using HeadsUpSurfaceFactory = std::function<std::unique_ptr<HeadsUpSurface>()>;

} // namespace kestrune
