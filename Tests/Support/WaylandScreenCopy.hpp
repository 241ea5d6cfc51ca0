#pragma once

// What an output of a wlroots compositor shows, copied through its screen-copy protocol as a
// screenshot tool would: the picture the user sees, layer surfaces included, in device pixels.

#include <cstddef>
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

// `display` as in $WAYLAND_DISPLAY; `output` counts the outputs in the order the compositor lists
// them. Fails with a sentence when the compositor offers no copies or gives none within a few seconds.
std::expected<ScreenPixels, std::string> copyScreen(const std::string& display, std::size_t output = 0);

} // namespace kestrune::test
