#include "ImageDifference.hpp"
#include "PlateImage.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Keyboard/Views/KeycapLayers.hpp"

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace kestrune {
namespace {

constexpr double unit = 40;
const QRectF cap(30.3, 24.6, 1.25 * unit, unit);
// Layers painted apart and then laid together round each channel to 8 bits on the way.
constexpr int rounding = 3;

QImage plate(double ratio) {
    return testing::plateImage(QSize(120, 100), ratio);
}

struct PaintedLight {
    std::string name;
    std::optional<KeyColor> color;
    std::optional<SimulatedLight> light;
    bool isSelected = false;
    double hover = 0;
    double press = 0;
    double ratio = 1;
    double opacity = 1;
};

LightKeycapLook lookOf(const PaintedLight& painted) {
    const ResolvedTheme& theme = ResolvedTheme::fallback();
    return lightKeycapLook(painted.color, painted.light, painted.isSelected, painted.hover,
                           theme.keyboardTones(true, painted.light.has_value()), theme);
}

// A key painted as one: its cap and legend.
struct PaintedKey {
    QRectF cap = kestrune::cap;
    std::string_view legend = "Esc";
};

QImage paintedStraight(const PaintedLight& painted, const PaintedKey& key = {}) {
    QImage image = plate(painted.ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(painted.opacity);
    paintKeycap(painter, key.cap, unit, lightKeycapSurface(unit, lookOf(painted), key.legend, painted.press));
    return image;
}

void paintLayered(KeycapLayers& layers, SharedKeycapLayers& shared, QImage& image,
                  const PaintedLight& painted, const PaintedKey& key = {}) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(painted.opacity);
    const LightKeycapLook look = lookOf(painted);
    layers.paint(painter, key.cap, unit, look, lightKeycapSurface(unit, look, key.legend, painted.press),
                 shared);
}

SimulatedLight lightOf(double red, double green, double blue, double alpha) {
    return SimulatedLight{red * alpha, green * alpha, blue * alpha, alpha};
}

// A keycap painted from its layers looks as one painted straight, whatever its light: on the
// first paint (straight), the second (which makes the layers) and the next ones (which keep them),
// each under a light of another colour in the same look.
TEST(KeycapLayers, PaintAKeycapAsItIsPaintedStraightUnderEveryLight) {
    // Name, painted colour, light, selected, hover, press, the display's density, the drawing's opacity.
    const std::vector<PaintedLight> cases{
        {"unlit", std::nullopt, std::nullopt, false, 0, 0, 1, 1},
        {"painted red", KeyColor{255, 0, 0}, std::nullopt, false, 0, 0, 1, 1},
        {"lit and tinted", std::nullopt, lightOf(0.2, 0.6, 1, 0.9), false, 0, 0, 1, 1},
        {"dimly lit", std::nullopt, lightOf(1, 0.5, 0, 0.3), false, 0, 0, 1, 1},
        {"too faint to show", std::nullopt, lightOf(1, 1, 1, 0.01), false, 0, 0, 1, 1},
        {"hovered and pressed", std::nullopt, lightOf(0, 1, 0, 0.8), false, 0.6, 1, 1, 1},
        {"on a display of twice the density", std::nullopt, lightOf(1, 0, 1, 0.7), true, 0, 0, 2, 1},
        {"in a faded drawing", KeyColor{0, 128, 255}, lightOf(1, 1, 0, 0.6), false, 0, 0, 1, 0.5},
    };
    const std::vector<SimulatedLight> colours{lightOf(0.9, 0.1, 0.3, 1), lightOf(0.1, 0.9, 0.5, 1),
                                              lightOf(0.5, 0.5, 1, 1)};
    for (const PaintedLight& look : cases) {
        KeycapLayers layers;
        SharedKeycapLayers shared;
        for (std::size_t paint = 0; paint < colours.size() + 1; ++paint) {
            PaintedLight painted = look;
            if (painted.light && paint > 0) {
                const SimulatedLight& colour = colours[paint - 1];
                painted.light = lightOf(colour.red, colour.green, colour.blue, look.light->alpha);
            }
            QImage layered = plate(painted.ratio);
            paintLayered(layers, shared, layered, painted);
            EXPECT_LE(testing::largestDifference(layered, paintedStraight(painted)), rounding)
                << look.name << ", paint " << paint + 1;
        }
    }
}

// Looks that come and go, each painted twice so that its layers are made: one the key had a few
// looks ago comes back as it was.
TEST(KeycapLayers, ALookThatComesBackAfterOthersIsPaintedAsItWas) {
    KeycapLayers layers;
    SharedKeycapLayers shared;
    const std::vector<PaintedLight> looks{
        {"bright", std::nullopt, lightOf(1, 1, 0, 0.9), false, 0, 0, 1, 1},
        {"dark", std::nullopt, lightOf(0, 0, 1, 0.3), false, 0, 0, 1, 1},
        {"selected", std::nullopt, lightOf(0, 0, 1, 0.3), true, 0, 0, 1, 1},
        {"hovered", std::nullopt, lightOf(0, 0, 1, 0.3), false, 1, 0, 1, 1},
        {"bright again", std::nullopt, lightOf(1, 0.8, 0, 0.9), false, 0, 0, 1, 1},
        {"dark again", std::nullopt, lightOf(0, 1, 0, 0.3), false, 0, 0, 1, 1},
    };
    for (const PaintedLight& painted : looks) {
        for (int paint = 1; paint <= 2; ++paint) {
            QImage layered = plate(1);
            paintLayered(layers, shared, layered, painted);
            EXPECT_LE(testing::largestDifference(layered, paintedStraight(painted)), rounding)
                << painted.name << ", paint " << paint;
        }
    }
}

// Keys of one size and look share their layers where their caps lie alike on the device's pixels:
// a key that another made its look for lays it on its first paint, in its own light and with its
// own legend; one that lies otherwise (half a pixel along, or a size apart) makes its own.
TEST(KeycapLayers, KeysOfOneSizeAndLookShareTheirLayersWhereTheirPixelsAgree) {
    const PaintedLight lit{"lit", std::nullopt, lightOf(0.2, 0.6, 1, 0.9), false, 0, 0, 1, 1};
    const PaintedLight relit{"relit", std::nullopt, lightOf(1, 0.3, 0.1, 0.9), false, 0, 0, 1, 1};
    SharedKeycapLayers shared;
    KeycapLayers first;
    for (int paint = 0; paint < 2; ++paint) {
        QImage image = plate(1);
        paintLayered(first, shared, image, lit);
    }
    // Name, cap, legend.
    const std::vector<std::pair<std::string, PaintedKey>> others{
        {"a whole pixel along", {cap.translated(3, 2), "F5"}},
        {"half a pixel along", {cap.translated(3.5, 2), "F6"}},
        {"a size apart", {cap.adjusted(0, 0, -4, 0), "F7"}},
    };
    for (const auto& [name, key] : others) {
        KeycapLayers other;
        for (const PaintedLight& painted : {lit, relit}) {
            QImage layered = plate(1);
            paintLayered(other, shared, layered, painted, key);
            EXPECT_LE(testing::largestDifference(layered, paintedStraight(painted, key)), rounding)
                << name << ", " << painted.name;
        }
    }
}

} // namespace
} // namespace kestrune
