#include "EveryLook.hpp"
#include "VeskUI/Design/ThemeResolver.hpp"
#include "VeskUI/Keyboard/KeycapStyle.hpp"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using testing::everyLook;
using testing::Look;

// The lights a cap can show: the effects' colours, white, amber and pure cyan, from full strength
// down through the point where the legend changes ink to a faint glow.
constexpr std::array capColors{KeyColor{255, 59, 48},   KeyColor{51, 199, 89},   KeyColor{10, 133, 255},
                               KeyColor{255, 214, 10},  KeyColor{255, 46, 214},  KeyColor{51, 217, 235},
                               KeyColor{245, 245, 250}, KeyColor{255, 255, 255}, KeyColor{255, 176, 0},
                               KeyColor{0, 255, 255},   KeyColor{0, 0, 255}};
constexpr std::array intensities{1.0, 0.8, 0.6, 0.5, 0.49, 0.35, 0.2, 0.05};

// A cap as the drawing paints it, to the pixel's colour: the side, the face's gradient under its
// tint, a tinted face's sheen (white 41/255 at the top to black 46/255 at the bottom, met by the
// legend between 35 % and 65 % of the face's height), the hover wash, the whole cap at its opacity
// over the plate.
struct PaintedCap {
    KeycapColors colors;
    Tone wash;
    double opacity = 1;
    Tone plate;

    Tone sheenAt(double height) const {
        const double white = (1 - height) * 41 / 255.0, cover = white + height * 46 / 255.0;
        return {white / cover, white / cover, white / cover, cover};
    }
    // The face and the legend's ink at that height of the face, as they reach the screen.
    std::pair<Tone, Tone> at(double height, const Tone& ink) const {
        Tone face = colors.faceTop.mixed(colors.faceBottom, height);
        if (colors.tint) {
            face = sheenAt(height).over(colors.tint->over(face));
        }
        face = wash.over(face);
        const Tone under = faded(colors.sideTop.mixed(colors.sideBottom, height), opacity).over(plate);
        const Tone shownFace = faded(face, opacity).over(under);
        return {shownFace, faded(ink.over(face), opacity).over(under)};
    }
    double worstContrast(const Tone& ink) const {
        double worst = 21;
        for (const double height : {0.35, 0.5, 0.65}) {
            const auto [face, shownInk] = at(height, ink);
            worst = std::min(worst, contrastRatio(shownInk, face));
        }
        return worst;
    }
};

TEST(KeycapLegendContrastTests, ALitKeysLegendReadsAtThreeToOneInEveryLook) {
    for (const Look& look : everyLook()) {
        const KeyboardTones tones = look.theme.keyboardTones(true, false);
        const Tone plate = tones.plateTop.mixed(tones.plateBottom, 0.5);
        for (const KeyColor color : capColors) {
            for (const double intensity : intensities) {
                for (const double hover : {0.0, 1.0}) {
                    const SimulatedLight light{color.red / 255.0 * intensity, color.green / 255.0 * intensity,
                                               color.blue / 255.0 * intensity, intensity};
                    const LightKeycapLook cap =
                        lightKeycapLook(color, light, false, hover, tones, look.theme);
                    const PaintedCap painted{cap.colors, cap.wash, cap.opacity, plate};
                    EXPECT_GE(painted.worstContrast(cap.legend), 3)
                        << look.name << " colour " << std::hex << toneOf(color).hex() << std::dec
                        << " intensity " << intensity << " hover " << hover;
                }
            }
            const LightKeycapLook painted = lightKeycapLook(color, std::nullopt, false, 0, tones, look.theme);
            EXPECT_GE((PaintedCap{painted.colors, painted.wash, painted.opacity, plate})
                          .worstContrast(painted.legend),
                      3)
                << look.name << " painted " << std::hex << toneOf(color).hex();
        }
        const LightKeycapLook unpainted =
            lightKeycapLook(std::nullopt, std::nullopt, false, 1, tones, look.theme);
        EXPECT_GE((PaintedCap{unpainted.colors, unpainted.wash, unpainted.opacity, plate})
                      .worstContrast(unpainted.legend),
                  3)
            << look.name << " unpainted";
    }
}

} // namespace
} // namespace kestrune
