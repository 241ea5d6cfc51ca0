/*
 * Checks how the risky actions of a preset are listed, ranked, described and removed.
 * PresetRiskSummary::of walks a document's keys and knob modes and keeps an item for each risky
 * one, from which highest and hasHighRisk are derived. PresetRiskDetail holds text to be shown in
 * full beside an item's summary sentence. removingRiskyActions returns a changed copy of the
 * document, so the tests go on using the one they passed in.
 */
#include "PresetSamples.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetRisk.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using testing::combo;

class PresetRiskTest : public ::testing::Test {
protected:
    // Held as a member so that Portuguese is in force for the whole body of each test using the
    // fixture, including the summaries built inside it.
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

TEST_F(PresetRiskTest, ItemsFollowKeysThenKnobModes) {
    PresetDocument document = testing::samplePreset();
    // The knob press is added before f3 but listed after it: the order of items follows the
    // controls, not the order of insertion.
    document.keys[KeyControl::knobPress] = Action::typeText("sim");
    document.keys[KeyControl::f3] = Action::openApp({"com.example.Notes", "Notas"});
    // Only the middle mode is risky, through its ⌘Q. Its id is "knob-1" because the number is the
    // mode's index in the document, not its place among the risky ones.
    document.knob = PresetKnob::cycling({KnobFunction::of(KnobFunctionKind::volume),
                                         KnobFunction::customPair(combo("⌘Z"), combo("⌘Q")),
                                         KnobFunction::of(KnobFunctionKind::zoom)});
    const PresetRiskSummary summary = PresetRiskSummary::of(document);
    ASSERT_EQ(summary.items.size(), 3U);
    EXPECT_EQ(summary.items[0].id(), "f3");
    EXPECT_EQ(summary.items[0].placeLabel(), "F3");
    EXPECT_EQ(summary.items[0].risk, ActionRisk::opensExternal);
    EXPECT_EQ(summary.items[0].detail, std::nullopt);
    EXPECT_EQ(summary.items[1].placeLabel(), "Knob");
    EXPECT_EQ(summary.items[1].risk, ActionRisk::typesText);
    EXPECT_EQ(summary.items[1].detail, (PresetRiskDetail{"sim", 3, 0}));
    EXPECT_EQ(summary.items[2].id(), "knob-1");
    EXPECT_EQ(summary.items[2].risk, ActionRisk::system);
    EXPECT_EQ(summary.items[2].control(), std::nullopt);
    EXPECT_EQ(summary.items[2].detail, std::nullopt);
    EXPECT_EQ(summary.highest(), ActionRisk::system);
    EXPECT_TRUE(summary.hasHighRisk());

    // Three items go: f3, the knob press and the middle mode. The f1 shortcut stays, and with two
    // modes left the knob still cycles.
    const PresetDocument safe = removingRiskyActions(document);
    EXPECT_EQ(safe.keys.size(), 1U);
    ASSERT_TRUE(safe.knob.has_value());
    EXPECT_EQ(safe.knob->modes.size(), 2U);
    EXPECT_TRUE(safe.knob->cycles);
}

TEST_F(PresetRiskTest, RemovingRiskyKnobModes) {
    PresetDocument document = testing::samplePreset();
    document.knob = PresetKnob::cycling({KnobFunction::customPair(combo("⌘Z"), combo("⌘Q")),
                                         KnobFunction::of(KnobFunctionKind::zoom),
                                         KnobFunction::customPair(combo("⌃⌘Q"), combo("⌘A"))});
    // One safe mode of three is left: it no longer cycles.
    EXPECT_EQ(removingRiskyActions(document).knob,
              (PresetKnob{false, {{KnobFunction::of(KnobFunctionKind::zoom), 1.0, true}}}));
    // With the zoom mode erased, both remaining modes are risky. The knob then disappears as a
    // whole instead of staying behind with no modes, which would be an invalid document.
    document.knob->modes.erase(document.knob->modes.begin() + 1);
    EXPECT_EQ(removingRiskyActions(document).knob, std::nullopt);

    // Without risky actions a document stays as it was, but a cycle of one mode stops cycling.
    PresetDocument plain = testing::samplePreset();
    plain.knob = PresetKnob::cycling({KnobFunction::of(KnobFunctionKind::volume)});
    PresetDocument expected = plain;
    expected.knob->cycles = false;
    EXPECT_TRUE(PresetRiskSummary::of(plain).isEmpty());
    EXPECT_EQ(PresetRiskSummary::of(plain).highest(), ActionRisk::safe);
    EXPECT_EQ(removingRiskyActions(plain), expected);

    // Labels and colours of a dropped key stay.
    PresetDocument onlyRisky = testing::samplePreset();
    onlyRisky.keys = {{KeyControl::f2, Action::runShortcut("Backup")}};
    onlyRisky.keyLabels[KeyControl::f2] = "Backup";
    onlyRisky.keyColors[KeyControl::f2] = KeyColor::white;
    const PresetDocument stripped = removingRiskyActions(onlyRisky);
    EXPECT_TRUE(stripped.keys.empty());
    EXPECT_EQ(stripped.keyLabels, onlyRisky.keyLabels);
    EXPECT_EQ(stripped.keyColors, onlyRisky.keyColors);
}

TEST_F(PresetRiskTest, Details) {
    // The three fields are the visible text, the character count and the number of line breaks. CR
    // LF counts as one character and one break: a, break, b gives 3 and 1.
    EXPECT_EQ(PresetRiskDetail::of("a\r\nb"), (PresetRiskDetail{"a⏎b", 3, 1}));
    // Spaces that are easy to overlook, in a run or at the start, become visible dots. A single
    // space between letters stays as it is.
    EXPECT_EQ(PresetRiskDetail::of("a  b").text, "a··b");
    EXPECT_EQ(PresetRiskDetail::of(" a b").text, "·a b");
    // Joining a list adds a line feed that belongs to the display and not to the content, so "a"
    // and "bc" count as 3 characters and 0 breaks.
    const std::vector<std::string> lines{"a", "bc"};
    EXPECT_EQ(PresetRiskDetail::lines(lines), (PresetRiskDetail{"a\nbc", 3, 0}));

    // The address has 150 characters, 20 for the prefix and 130 for the x's. The sentence given
    // with it is cut short, so a detail must carry the whole address, without the leading space.
    const std::string longAddress = "https://example.com/" + std::string(130, 'x');
    const auto longDetail = PresetRiskDetail::of(Action::openURL(" " + longAddress), "Abre o endereço …");
    ASSERT_TRUE(longDetail.has_value());
    EXPECT_EQ(longDetail->text, longAddress);
    // The sentence already shows the full address, so a detail would only repeat it.
    EXPECT_EQ(
        PresetRiskDetail::of(Action::openURL("https://example.com"), "Abre o endereço https://example.com"),
        std::nullopt);
    // Here the ellipsis is part of the path itself and nothing was cut, yet a detail is still
    // given.
    EXPECT_TRUE(PresetRiskDetail::of(Action::openPath("/a…b"), "Abre o caminho /a…b").has_value());

    PresetDocument document = testing::samplePreset();
    document.keys[KeyControl::f2] = Action::openURL(longAddress);
    const auto items = PresetRiskSummary::of(document).items;
    ASSERT_EQ(items.size(), 1U);
    EXPECT_TRUE(items[0].summary.ends_with("…")) << items[0].summary;
    EXPECT_EQ(items[0].detail->text, longAddress);
}

TEST_F(PresetRiskTest, HighestAndHighRisk) {
    // The items are built by hand to separate the two questions. A blocked item does not win
    // highest, which reports opensExternal, but it is what makes hasHighRisk true: once it is
    // erased, the remaining opensExternal item is not high.
    PresetRiskSummary summary;
    summary.items.push_back(
        {KeyControl::f1, std::nullopt, std::nullopt, ActionRisk::blocked, "x", std::nullopt});
    summary.items.push_back(
        {KeyControl::f2, std::nullopt, std::nullopt, ActionRisk::opensExternal, "y", std::nullopt});
    EXPECT_EQ(summary.highest(), ActionRisk::opensExternal);
    EXPECT_TRUE(summary.hasHighRisk());
    summary.items.erase(summary.items.begin());
    EXPECT_FALSE(summary.hasHighRisk());
}

} // namespace
} // namespace kestrune
