#pragma once

// What a wlroots compositor's first output shows, copied through its screen-copy protocol as a
// screenshot tool would: the picture the user sees, layer surfaces included, in device pixels.

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

namespace kestrune::test {

struct ScreenPixels {
    int width = 0;
    int height = 0;
    // 0xFFRRGGBB, a row after another, top row first.
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// `display` as in $WAYLAND_DISPLAY. Fails with a sentence when the compositor offers no copies or
// gives none within a few seconds.
std::expected<ScreenPixels, std::string> copyScreen(const std::string& display);

} // namespace kestrune::test
