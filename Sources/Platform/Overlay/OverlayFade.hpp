#pragma once

// A heads-up display faded as a whole, for surfaces that have no alpha of their own: every channel
// of a premultiplied pixel scales alike.

#include "Platform/Overlay/OverlayImage.hpp"

#include <cstdint>
#include <span>

namespace kestrune {

// `image`'s pixels at `alpha` (clamped to 0…1) into `into`, which holds as many pixels as the image.
void drawFaded(const OverlayImage& image, double alpha, std::span<std::uint32_t> into);

} // namespace kestrune
