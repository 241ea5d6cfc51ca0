// The pure parts of drawing a heads-up display on a compositor's surface: fading its premultiplied
// pixels, and where an anchored layer surface goes for a frame of the desktop's logical space.

#include "Platform/Overlay/OverlayFade.hpp"
#include "Platform/Wayland/LayerPlacement.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

TEST(OverlayFade, ScalesEveryChannelOfAPremultipliedPixelAlike) {
    struct Case {
        std::uint32_t pixel;
        double alpha;
        std::uint32_t faded;
    };
    const Case cases[] = {
        {0xFF336699, 1, 0xFF336699},
        {0xFF336699, 0, 0x00000000},
        // Half of 0xFF rounds to 0x80, as it does in every channel.
        {0xFFFFFFFF, 0.5, 0x80808080},
        // Premultiplied: no colour channel ever exceeds the alpha after the fade.
        {0x80402010, 0.5, 0x40201008},
        {0x00000000, 0.7, 0x00000000},
        // Out of range is the nearest end, never a wrap.
        {0xFF102030, 1.5, 0xFF102030},
        {0xFF102030, -0.5, 0x00000000},
    };
    for (const Case& c : cases) {
        const OverlayImage image{.width = 1, .height = 1, .scale = 1, .pixels = {c.pixel}};
        std::vector<std::uint32_t> out(1, 0xDEADBEEF);
        drawFaded(image, c.alpha, out);
        EXPECT_EQ(out.front(), c.faded) << std::hex << c.pixel << " at " << c.alpha;
    }
}

TEST(OverlayFade, WritesNoFurtherThanTheSmallerOfPictureAndBuffer) {
    const OverlayImage image{.width = 2, .height = 1, .scale = 1, .pixels = {0xFFFFFFFF, 0xFFFFFFFF}};
    std::vector<std::uint32_t> longer(3, 0x12345678);
    drawFaded(image, 1, longer);
    EXPECT_EQ(longer, (std::vector<std::uint32_t>{0xFFFFFFFF, 0xFFFFFFFF, 0x12345678}));
    std::vector<std::uint32_t> shorter(1, 0);
    drawFaded(image, 0.5, shorter);
    EXPECT_EQ(shorter, (std::vector<std::uint32_t>{0x80808080}));
}

TEST(LayerPlacement, TheOutputThatHoldsMostOfTheFrameTakesItAtMarginsFromItsCorner) {
    // Two outputs side by side, the second higher than the first and scaled to 1440 × 900 logical.
    const std::vector<Rect> outputs{{0, 0, 1280, 800}, {1280, -100, 1440, 900}};
    struct Case {
        const char* what;
        Rect frame;
        LayerPlacement placement;
    };
    const Case cases[] = {
        {"inside the first", {490, 548, 300, 140}, {0, 548, 490, 300, 140}},
        {"inside the second", {1500, 0, 300, 140}, {1, 100, 220, 300, 140}},
        {"mostly on the second", {1200, 300, 300, 100}, {1, 400, -80, 300, 100}},
        // A guide's shadow margin reaches over the screen's edge.
        {"over the left edge", {-30, 200, 400, 300}, {0, 200, -30, 400, 300}},
        {"off every output", {5000, 5000, 10, 10}, {0, 5000, 5000, 10, 10}},
        // Whole logical pixels; never an empty surface, which the protocol reads as "stretch".
        {"fractional", {10.4, 20.6, 100.5, 0.2}, {0, 21, 10, 101, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placeLayerSurface(outputs, c.frame), c.placement) << c.what;
    }
}

TEST(LayerPlacement, WithoutOutputsTheCompositorPicksOneAndTheFrameCountsFromTheOrigin) {
    EXPECT_EQ(placeLayerSurface({}, Rect{40, 50, 200, 100}),
              (LayerPlacement{std::nullopt, 50, 40, 200, 100}));
}

} // namespace
} // namespace kestrune
