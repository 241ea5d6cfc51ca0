/*
 * Checks a value type holding the ids of the selected placements: how a click changes the set, and
 * how the set becomes board keys through a map from placement to key. Clicking returns a new
 * selection and leaves the old one as it was.
 */
#include "VeskUI/Lights/LightKeySelection.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

using PlacementIds = std::set<std::string, std::less<>>;

TEST(LightKeySelectionTests, AClickTogglesWhenExtendingAndOtherwiseSelectsTheKeyAlone) {
    struct Case {
        PlacementIds before;
        const char* clicked;
        bool extending;
        PlacementIds after;
    };
    // Without extending, clicking one of several selected keys keeps that key alone, but clicking
    // the only selected key clears it: {esc, f1} becomes {esc}, and {esc} becomes {}.
    const std::vector<Case> cases = {
        {{}, "esc", false, {"esc"}},
        {{"f1", "f2"}, "esc", false, {"esc"}},
        {{"esc", "f1"}, "esc", false, {"esc"}},
        {{"esc"}, "esc", false, {}},
        {{"f1"}, "esc", true, {"esc", "f1"}},
        {{"esc", "f1"}, "esc", true, {"f1"}},
        {{"esc"}, "esc", true, {}},
    };
    for (const Case& c : cases) {
        const LightKeySelection before{c.before};
        EXPECT_EQ(before.clicking(c.clicked, c.extending), LightKeySelection{c.after})
            << c.clicked << (c.extending ? " extending" : "");
        EXPECT_EQ(before, LightKeySelection{c.before});
    }
    EXPECT_EQ(LightKeySelection{{"esc"}}.clicking("esc", false), LightKeySelection::empty());
}

TEST(LightKeySelectionTests, OnlyLitPlacementsBecomeBoardKeysInBoardOrder) {
    // The knob has no entry here and drops out, while space and bar share one key, which must come
    // out once.
    const PlacementLights lights = {
        {"space", LightKey::space}, {"esc", LightKey::esc}, {"q", LightKey::q}, {"bar", LightKey::space}};
    const LightKeySelection selection{{"space", "knob", "q", "esc", "bar"}};
    EXPECT_EQ(selection.lightKeys(lights),
              (std::vector<LightKey>{LightKey::esc, LightKey::q, LightKey::space}));
    EXPECT_TRUE(LightKeySelection{{"knob"}}.lightKeys(lights).empty());
}

} // namespace
} // namespace kestrune
