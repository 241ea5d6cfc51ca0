#include "EveryLook.hpp"
#include "VeskUI/Design/AppearanceEditing.hpp"
#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/KeyboardTones.hpp"
#include "VeskUI/Design/ThemeResolver.hpp"
#include "VeskUI/Keyboard/KeycapStyle.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// Text reads at 4.5 : 1; a control that shows by its outline or its fill alone, at 3 : 1.
constexpr double textContrast = 4.5;
constexpr double controlContrast = 3.0;

using testing::everyLook;
using testing::Look;

// One pair the look paints: an ink or an edge, and what it lies on.
struct Pair {
    std::string what;
    Tone front;
    Tone ground;
    double needed;
};

std::string hexOf(const Tone& tone) {
    return fmt::format("#{:06X}", tone.hex());
}

// The worst of the pairs' shortfalls, named, so that a look that fails says which pair does.
void expectEveryPairReads(const Look& look, const std::vector<Pair>& pairs) {
    for (const Pair& pair : pairs) {
        const Tone shown = pair.front.over(pair.ground);
        EXPECT_GE(contrastRatio(shown, pair.ground), pair.needed)
            << look.name << ": " << pair.what << " " << hexOf(shown) << " on " << hexOf(pair.ground);
    }
}

// A keycap's face where its legend sits, from 35 % to 65 % of its height.
std::vector<Tone> legendFaces(const Tone& top, const Tone& bottom) {
    return {top.mixed(bottom, 0.35), top.mixed(bottom, 0.5), top.mixed(bottom, 0.65)};
}

TEST(LookContrastTests, TheKeyLegendsReadAsTextInEveryLook) {
    for (const Look& look : everyLook()) {
        for (const bool isLit : {true, false}) {
            const KeyboardTones tones = look.theme.keyboardTones(isLit, false);
            const std::string state = isLit ? "lit" : "unlit";
            const KeycapColors passive = passiveKeycapColors(tones, std::nullopt);
            const Tone passiveInk = passive.readable(tones.passiveLegend);
            std::vector<Pair> pairs;
            for (const Tone& face : legendFaces(passive.faceTop, passive.faceBottom)) {
                pairs.push_back({state + " passive legend", passiveInk, face, textContrast});
            }
            for (const Tone& face : legendFaces(tones.activeTop, tones.activeBottom)) {
                pairs.push_back({state + " active legend", tones.activeLegend, face, textContrast});
                pairs.push_back({state + " active label", tones.activeLabel, face, textContrast});
            }
            expectEveryPairReads(look, pairs);
        }
    }
}

TEST(LookContrastTests, TextAndControlEdgesReadOnTheCardsInEveryLook) {
    for (const Look& look : everyLook()) {
        const ResolvedTheme& theme = look.theme;
        std::vector<Pair> pairs;
        for (const Tone& card : theme.cardGrounds()) {
            pairs.push_back({"primary text", theme.text.primary, card, textContrast});
            pairs.push_back({"secondary text", theme.text.secondary, card, textContrast});
            pairs.push_back({"tertiary text", theme.text.tertiary, card, textContrast});
            for (const bool isSmall : {false, true}) {
                pairs.push_back({"an off switch's edge", switchLook(false, true, isSmall, theme).border, card,
                                 controlContrast});
            }
        }
        expectEveryPairReads(look, pairs);
    }
}

// Every colour the appearance settings offer as a swatch: a swatch as close to the card as its own
// colour gets an edge that shows it.
TEST(LookContrastTests, EverySwatchShowsOnTheCardByItsColourOrItsEdge) {
    std::vector<RGBColor> swatches(AppearanceEditing::accentChoices().begin(),
                                   AppearanceEditing::accentChoices().end());
    for (const KeyboardPart part : allCases<KeyboardPart>()) {
        for (const RGBColor color : AppearanceEditing::swatches(part, KeyboardLook::presets())) {
            swatches.push_back(color);
        }
    }
    for (const Look& look : everyLook()) {
        std::vector<Pair> pairs;
        for (const RGBColor color : swatches) {
            const Tone swatch = Tone::of(color);
            const Tone edge = swatchEdge(swatch, look.theme);
            for (const Tone& card : look.theme.cardGrounds()) {
                if (contrastRatio(swatch, card) < controlContrast) {
                    pairs.push_back({"the edge of swatch " + hexOf(swatch), edge, card, controlContrast});
                }
            }
        }
        expectEveryPairReads(look, pairs);
    }
}

} // namespace
} // namespace kestrune
