/*
 * Exercises a set of lit placement ids, from the click that changes it to the board keys it stands
 * for. A click yields a new selection from the old one and the clicked id. A layout then filters a
 * selection, dropping ids that have no light in it and putting the rest in board order.
 */
#include "VeskUI/Design/KeyboardLayout.hpp"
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
        // Clicking returns a new value, so the selection it was called on must stay as it was.
        EXPECT_EQ(before, LightKeySelection{c.before});
    }
    EXPECT_EQ(LightKeySelection{{"esc"}}.clicking("esc", false), LightKeySelection::empty());
}

TEST(LightKeySelectionTests, OnlyLitPlacementsBecomeBoardKeysInBoardOrderEachOnce) {
    const KeyboardLayout& layout = KeyboardLayout::r38();
    const LightKeySelection all = LightKeySelection::all(layout);
    EXPECT_EQ(all.ids.size(), 80U);
    EXPECT_FALSE(all.ids.contains("knob"));
    const std::vector<LightKey> keys = all.lightKeys(layout);
    EXPECT_EQ(keys, std::vector<LightKey>(allCases<LightKey>().begin(), allCases<LightKey>().end()));

    LightKeySelection picked;
    // The set keeps these ids sorted as text, f5 first, yet the keys must come out in board order,
    // esc first and space last. Five ids give four keys because the knob has no light.
    for (const char* id : {"r5-3", "knob", "f5", "r0-0", "pageUp"}) {
        picked.ids.insert(id);
    }
    EXPECT_EQ(picked.lightKeys(layout),
              (std::vector<LightKey>{LightKey::esc, LightKey::f5, LightKey::pageUp, LightKey::space}));
    EXPECT_TRUE(LightKeySelection{{"knob"}}.lightKeys(layout).empty());

    // A layout of its own maps through its own geometry.
    const KeyboardLayout small({KeyboardRowSpec{{KeyboardRowItem::key({"a", 1, KeyRole::passive(), {}}),
                                                 KeyboardRowItem::key({"b", 1, KeyRole::passive(), {}})},
                                                0}});
    EXPECT_EQ(LightKeySelection::all(small), (LightKeySelection{{"r0-0", "r0-1"}}));
    // f5 is no placement of this two-key layout, so it is dropped, while r0-1 still finds its key
    // by position.
    EXPECT_EQ((LightKeySelection{{"r0-1", "f5"}}.lightKeys(small)), std::vector<LightKey>{LightKey::f1});
}

} // namespace
} // namespace kestrune
