/*
 * Checks the colour logic behind the key colour editor: the draft that text and sliders change,
 * the outline that keeps a colour visible, the colour picked from an app icon, and the inputs the
 * editor shows for a profile's key. Most tests walk a table of cases and name the current one with
 * SCOPED_TRACE. The draft tests differ in that their steps share one draft, so their order
 * matters. Only the editor inputs need UI strings and a language in force.
 */
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/KeyColorMark.hpp"
#include "VeskUI/KeyColors/IconDominantColor.hpp"
#include "VeskUI/KeyColors/KeyColorDraft.hpp"
#include "VeskUI/KeyColors/KeyColorEditorInputs.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using enum KeyControl;

// fromHex gives an optional that is dereferenced unchecked here, so these literals must be
// readable colours.
const KeyColor keyColorOrange = *KeyColor::fromHex("#FF8A1F");
const KeyColor keyColorRed = *KeyColor::fromHex("#E53935");

// Typing into the code field of a draft of orange, one text after another.
TEST(KeyColorDraftTests, TypingAppliesEachTextThatReadsAsAColourAndKeepsTheTextAsTyped) {
    // What one typed text should do: applied is what typed returns, while shown is the draft's
    // colour afterwards. They part on a bad text: "12AB3" applies nothing, yet teal is still
    // shown.
    struct Step {
        std::string text;
        std::optional<KeyColor> applied;
        KeyColor shown;
        bool isValid;
    };
    const KeyColor teal = *KeyColor::fromHex("#12AB34");
    // The order counts, since each row starts from the draft the row before left. The bad texts
    // expect teal only because the second row put it there. That row also shows that new text for
    // the same colour still applies.
    const std::vector<Step> steps = {
        {" #12ab34 ", teal, teal, true},
        {"12AB34", teal, teal, true},
        {"12AB3", std::nullopt, teal, false}, // a digit deleted keeps the last colour
        {"#FF8A1", std::nullopt, teal, false},
        {"#FF8A1FF", std::nullopt, teal, false},
        {"#GG0000", std::nullopt, teal, false},
        {"#ff8a1f", keyColorOrange, keyColorOrange, true},
        {"#FF8A1F", keyColorOrange, keyColorOrange, true}, // the colour in force again still applies
    };
    KeyColorDraft draft = KeyColorDraft::of(keyColorOrange);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        // typed changes the draft, so it has to run before the checks on colour, text and validity
        // below.
        EXPECT_EQ(draft.typed(step.text), step.applied);
        EXPECT_EQ(draft.color, step.shown);
        EXPECT_EQ(draft.hexText, step.text);
        EXPECT_EQ(draft.isValid(), step.isValid);
        // Letting go hands over a colour only while the text is valid. After "12AB3" it gives
        // nothing, although the draft still holds teal.
        EXPECT_EQ(draft.released(), step.isValid ? std::optional(step.shown) : std::nullopt);
    }
    // The editor writing the text it already holds applies nothing a second time.
    EXPECT_EQ(draft.typed("#FF8A1F"), std::nullopt);
}

// With no colour to start from, the draft begins at #1DB954. The slider values then become whole
// channels from 0 to 255: 127.5 gives 128, 0.4 gives 0 and 300 is held at 255. The code is
// rewritten to match, as #8000FF.
TEST(KeyColorDraftTests, ASliderRoundsHalvesAwayFromZeroAndRewritesTheCode) {
    KeyColorDraft draft = KeyColorDraft::of(std::nullopt);
    EXPECT_EQ(draft, (KeyColorDraft{KeyColor::spotifyGreen, "#1DB954"}));
    draft.setChannel(KeyColorChannel::red, 127.5);
    draft.setChannel(KeyColorChannel::green, 0.4);
    draft.setChannel(KeyColorChannel::blue, 300);
    EXPECT_EQ(draft, (KeyColorDraft{KeyColor{128, 0, 255}, "#8000FF"}));
    EXPECT_EQ(draft.channel(KeyColorChannel::red), 128);
    EXPECT_EQ(draft.released(), (KeyColor{128, 0, 255}));
}

// An outline is needed as soon as the colour reads too weakly on one of the backgrounds. Black or
// white is then chosen by its worst contrast over all the backgrounds. For red on light grey and
// black, a black outline falls to 1:1 on the black while a white one keeps about 1.6:1 on the
// grey, so white wins.
TEST(KeyColorMarkTests, AColourGetsTheOutlineThatReadsBestWhereItWouldVanish) {
    const Tone white{1, 1, 1, 1}, black{0, 0, 0, 1};
    const Tone midGrey = Tone::fromHex(0x777777);
    const Tone lightGrey = Tone::fromHex(0xCCCCCC);
    // An empty outline means that the fill reads well enough by itself, which is also the answer
    // when there are no backgrounds.
    struct Case {
        const char* name;
        KeyColor color;
        std::vector<Tone> backgrounds;
        std::optional<Tone> outline;
    };
    const std::vector<Case> cases = {
        {"white on white", KeyColor::white, {white}, black},
        {"black on black", KeyColor::black, {black}, white},
        {"yellow on white", *KeyColor::fromHex("#FFD60A"), {white}, black},
        {"yellow on black", *KeyColor::fromHex("#FFD60A"), {black}, std::nullopt},
        {"no backgrounds", KeyColor::white, {}, std::nullopt},
        // Red vanishes on the light grey only; a black outline would vanish on the black.
        {"two backgrounds", keyColorRed, {lightGrey, black}, white},
        // Mid grey reads on black (4.7:1) and on white (4.5:1) but not on itself, where both
        // outlines' worst cases are 1:1.
        {"mid grey on black and white", *KeyColor::fromHex("#777777"), {black, white}, std::nullopt},
        {"a tie gives white", *KeyColor::fromHex("#777777"), {midGrey, black, white}, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyColorMark mark = KeyColorMark::on(c.color, c.backgrounds);
        EXPECT_EQ(mark.fill, Tone::fromHex(c.color.rgbValue()));
        EXPECT_EQ(mark.outline, c.outline);
    }
}

TEST(KeyColorMarkTests, ThreeToOneIsEnoughAndTheRimKeepsItsWidths) {
    // The lightest grey on which blue still reads below 3:1, and the next one up, which reaches it.
    const KeyColor blue{0x2F, 0x80, 0xFF};
    const Tone fill = Tone::fromHex(blue.rgbValue());
    const auto grey = [](double level) { return Tone{level, level, level, 1}; };
    // The search keeps one rule: below stays under the minimum contrast and reaching meets it.
    // Both starting values obey it, as blue has about 1.1:1 on the 0.5 grey and 3.7:1 on white.
    double below = 0.5, reaching = 1;
    // Two hundred halvings are more than a double can resolve, so the bounds end as neighbouring
    // values and further rounds change nothing.
    for (int step = 0; step < 200; ++step) {
        // The conditional below yields one of the two variables itself, so the assignment moves
        // just the bound that the middle grey belongs to.
        const double middle = (below + reaching) / 2;
        (contrastRatio(fill, grey(middle)) < KeyColorMark::minimumContrast ? below : reaching) = middle;
    }
    EXPECT_NEAR(contrastRatio(fill, grey(reaching)), 3, 1e-12);
    // The limit is inclusive: a grey that just reaches the minimum needs no outline, while its
    // neighbour one step darker does.
    EXPECT_EQ(KeyColorMark::on(blue, std::vector{grey(reaching)}).outline, std::nullopt);
    EXPECT_NE(KeyColorMark::on(blue, std::vector{grey(below)}).outline, std::nullopt);
    EXPECT_EQ(KeyColorRimWidths::of(2), (KeyColorRimWidths{2, 3.5, 3.2}));
}

// One pixel of RGBA bytes repeated.
std::vector<std::uint8_t> iconPixels(std::initializer_list<std::array<std::uint8_t, 4>> pixels) {
    std::vector<std::uint8_t> bytes;
    for (const auto& pixel : pixels) {
        bytes.insert(bytes.end(), pixel.begin(), pixel.end());
    }
    return bytes;
}

// Hue and saturation are kept and only a low value is raised, to 0.9. For (128, 51, 51) the top
// channel becomes 229.5, rounded to 230, and the others 229.5 × 51 / 128 = 91.4, so 91. Orange
// already has a channel at 255 and stays as it is.
TEST(IconDominantColorTests, TheHeaviestVividHueWinsRaisedToReadOnAKeycap) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> rgba;
        std::optional<KeyColor> color;
    };
    // The first rows leave no pixel to count. An alpha of 127 is too transparent even for a vivid
    // green, (50, 0, 0) is fully saturated but too dark, and (255, 200, 200) is bright with a
    // saturation of only about 0.22.
    const std::vector<Case> cases = {
        {"transparent", iconPixels({{255, 0, 0, 0}, {0, 255, 0, 127}}), std::nullopt},
        {"grey, black and white", iconPixels({{128, 128, 128, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}),
         std::nullopt},
        {"dark", iconPixels({{50, 0, 0, 255}}), std::nullopt},
        {"washed out", iconPixels({{255, 200, 200, 255}}), std::nullopt},
        {"pure red", iconPixels({{255, 0, 0, 255}}), KeyColor{255, 0, 0}},
        {"green raised in value", iconPixels({{0x1D, 0xB9, 0x54, 255}}), KeyColor::fromHex("#24E668")},
        {"muted red raised to 230", iconPixels({{128, 51, 51, 255}}), KeyColor{230, 91, 91}},
        {"vivid orange unchanged", iconPixels({{0xFF, 0x8A, 0x1F, 255}}), keyColorOrange},
        // Red and blue weigh the same: the lower hue stays.
        {"equal weights", iconPixels({{0, 0, 255, 255}, {255, 0, 0, 255}}), KeyColor{255, 0, 0}},
        // Hue 30° falls in the second sector, which outweighs one pure red pixel.
        {"a 30 degree pixel", iconPixels({{254, 127, 0, 255}, {254, 127, 0, 255}, {255, 0, 0, 255}}),
         KeyColor{254, 127, 0}},
        {"a trailing part of a pixel", {255, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IconDominantColor::color(c.rgba), c.color);
    }
}

TEST(IconDominantColorTests, UnpremultiplyingDividesTheAlphaOutInIntegers) {
    // Each channel becomes channel × 255 / alpha, cut to a whole number and held at 255. With
    // alpha 100, 200 would give 510 and becomes 255, 10 gives 25 and 3 gives 7. A pixel with alpha
    // 0 is left alone, as there is nothing to divide by.
    std::vector<std::uint8_t> pixels =
        iconPixels({{64, 0, 0, 128}, {200, 10, 3, 100}, {9, 9, 9, 0}, {1, 2, 3, 255}});
    pixels.push_back(7); // a trailing part of a pixel stays
    // Half-transparent (64, 0, 0) is red at half its value: (127, 0, 0).
    IconDominantColor::unpremultiply(pixels);
    EXPECT_EQ(pixels,
              (std::vector<std::uint8_t>{127, 0, 0, 128, 255, 25, 7, 100, 9, 9, 9, 0, 1, 2, 3, 255, 7}));
}

TEST(IconDominantColorTests, HSVGoesBackToTheSameColour) {
    const HSV green = HSV::of(0x1D / 255.0, 0xB9 / 255.0, 0x54 / 255.0);
    // Green is the largest channel, so the hue is 120 + 60 × (84 − 29) / (185 − 29), about 141.15.
    EXPECT_NEAR(green.hue, 141.2, 0.05);
    EXPECT_EQ(green.keyColor(), KeyColor::spotifyGreen);
    // A grey has no hue or saturation to measure, so both are expected to be 0 and not an
    // undefined number.
    EXPECT_EQ(HSV::of(0.5, 0.5, 0.5), (HSV{0, 0, 0.5}));
    // Here the saturation is exactly 0.6, so the lower channels are 0.36 × 255 = 91.8, rounded to
    // 92. The icon test expects 91 because (128, 51, 51) is slightly more saturated.
    EXPECT_EQ((HSV{0, 0.6, 0.9}).keyColor(), (KeyColor{230, 92, 92}));
}

// All apps colours F1 orange; the app profile colours F2 red of its own.
class KeyColorEditorInputsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UIStrings::bootstrap(); }

    // Both profiles are filled in before they enter the configuration, which holds its own copies.
    // A later change to the members global or app would not reach it.
    KeyColorEditorInputsTest() {
        global.id = *Uuid::fromString("00000000-0000-0000-0000-0000000000A1");
        global.keyColors = {{f1, keyColorOrange}};
        app.id = *Uuid::fromString("00000000-0000-0000-0000-0000000000A2");
        app.kind = ProfileKind::app({"org.example.Editor", "Editor"});
        app.keyColors = {{f2, keyColorRed}};
        configuration.profiles = {global, app};
    }

    Configuration configuration;
    Profile global;
    Profile app;
};

TEST_F(KeyColorEditorInputsTest, TheNotesAndTheRemoveButtonFollowWhereTheColourComesFrom) {
    const L10n::LanguageScope scope(AppLanguage::english, {});
    const KeyColorNote inherited{"globe", "Colour inherited from All apps"};
    const KeyColorNote oneSet{
        "info.circle",
        "The keyboard keeps one set of colours: the ones written to it are those of All apps."};
    struct Case {
        const char* name;
        const Profile* profile;
        KeyControl control;
        std::optional<KeyColor> shown;
        bool canRemove;
        std::vector<KeyColorNote> notes;
    };
    // Colours pass from All apps down to the app and not back: the app's red on F2 does not show
    // for All apps. An inherited colour is shown but cannot be removed from the app's profile.
    // Where both notes apply, the inherited one comes first.
    const std::vector<Case> cases = {
        {"all apps, own colour", &global, f1, keyColorOrange, true, {}},
        {"all apps, no colour", &global, f2, std::nullopt, false, {}},
        {"app, inherited", &app, f1, keyColorOrange, false, {inherited, oneSet}},
        {"app, own colour", &app, f2, keyColorRed, true, {oneSet}},
        {"app, no colour", &app, f3, std::nullopt, false, {oneSet}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The key's name is passed in as text, so the title says F5 whichever control the case
        // uses. The red at the end comes back as the fourth field and does not affect the colour
        // shown.
        const KeyColorEditorInputs inputs =
            KeyColorEditorInputs::picking(configuration, *c.profile, c.control, "F5", keyColorRed);
        EXPECT_EQ(inputs, (KeyColorEditorInputs{"Colour of F5", c.shown, c.canRemove, keyColorRed, c.notes}));
    }
}

} // namespace
} // namespace kestrune
