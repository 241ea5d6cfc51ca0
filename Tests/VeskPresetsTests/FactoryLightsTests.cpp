/*
 * Checks the colour arithmetic used for key lights, then the finished light styles. A helper turns
 * a colour map into one line of seventeen entries, so that a whole keyboard can be compared as
 * text. The first two tests cover gradients, blending and alternation on small inputs; the last
 * compares each style, by position, with a table of names, brightness and colours.
 */
#include "VeskPresets/Factory/FactoryLights.hpp"
#include "VeskPresets/Factory/LightColorMaps.hpp"
#include "VeskPresets/PresetPalette.hpp"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace PresetPalette;

// Seventeen colours in control order (F1 … F12, Del, PgUp, PgDn, End, Knob), "-" for a key the map
// does not hold.
std::string written(const KeyColorMap& colors) {
    std::string text;
    // Walking every control instead of the map gives each key a fixed place in the line, so a
    // missing key shows as a gap and cannot shift the ones after it.
    for (const KeyControl control : allCases<KeyControl>()) {
        if (!text.empty()) {
            text += ' ';
        }
        const auto found = colors.find(control);
        // hex() puts a hash sign before the six digits, and substr(1) drops it.
        text += found == colors.end() ? "-" : found->second.hex().substr(1);
    }
    return text;
}

TEST(LightColorMaps, Gradients) {
    using LightColorMaps::gradient;
    // With no stops there is nothing to paint, so the map is empty; with one stop all twelve
    // function keys get that colour.
    EXPECT_TRUE(gradient(std::array<KeyColor, 0>{}).empty());
    EXPECT_EQ(gradient(std::array{teal}), LightColorMaps::paint(functionKeys(), teal));

    // Twelve keys make eleven steps, so F1 sits at 0, F2 at 1/11 and F12 at 1. For F2 the red
    // channel runs from 229 towards 155: 229 - 74/11 is 222.3, which rounds to 222, or DE. F7 is
    // at 6/11, where 188.6 rounds up to 189, or BD.
    const KeyColorMap twoStops = gradient(std::array{red, purple});
    EXPECT_EQ(twoStops.at(KeyControl::f1), red);
    EXPECT_EQ(twoStops.at(KeyControl::f2).hex(), "#DE3C47");
    EXPECT_EQ(twoStops.at(KeyControl::f7).hex(), "#BD4CA3");
    EXPECT_EQ(twoStops.at(KeyControl::f11).hex(), "#A259ED");
    EXPECT_EQ(twoStops.at(KeyControl::f12), purple);
    EXPECT_EQ(twoStops.size(), 12U);

    // Seven stops over twelve keys: only the ends land exactly on a stop.
    const std::array rainbow{red, orange, yellow, green, cyan, blue, purple};
    // Seven stops make six segments, so the key at index k, counted from 0, sits at 6k/11 along
    // them. F2 is at 0.55, between red and orange, and F6 at 2.73, between yellow and green. Only
    // k = 0 and k = 11 give a whole number.
    const KeyColorMap seven = gradient(rainbow);
    EXPECT_EQ(written(seven), "E53935 F36529 FF911D FFBA12 D9D41D 67CF55 2BCE93 24D2D7 27B5F4 2E88FD 6070FF "
                              "9B5CFF - - - - -");
    for (const KeyControl control : {KeyControl::f2, KeyControl::f6, KeyControl::f11}) {
        EXPECT_EQ(std::count(rainbow.begin(), rainbow.end(), seven.at(control)), 0) << label(control);
    }
}

TEST(LightColorMaps, BlendAndAlternation) {
    // Each channel is blended on its own and a half rounds up: 0.5 becomes 1 here, and 2.5 becomes
    // 3 on the next line. Rounding halves to the nearest even number would give 0 and 2 and fail
    // both.
    EXPECT_EQ(LightColorMaps::blend(KeyColor::black, KeyColor{1, 1, 1}, 0.5), (KeyColor{1, 1, 1}));
    EXPECT_EQ(LightColorMaps::blend(KeyColor{0, 0, 4}, KeyColor{5, 0, 0}, 0.5), (KeyColor{3, 0, 2}));
    EXPECT_EQ(LightColorMaps::blend(red, purple, 0.0), red);
    EXPECT_EQ(LightColorMaps::blend(red, purple, 1.0), purple);

    // The first colour lands on F1 and the other odd-numbered keys, the second on the even ones;
    // the five controls after F12 stay out of the map.
    const KeyColorMap alternating = LightColorMaps::alternating(pink, cyan);
    EXPECT_EQ(written(alternating), "FF4FA3 22D3EE FF4FA3 22D3EE FF4FA3 22D3EE FF4FA3 22D3EE FF4FA3 22D3EE "
                                    "FF4FA3 22D3EE - - - - -");
}

TEST(FactoryLights, EveryStyle) {
    // One expected row. pt is checked against both the preset's name and its scheme's name, en and
    // es against the translations of both, and colors has the form that written returns.
    struct Style {
        std::string_view id;
        std::string_view pt, en, es;
        OtherKeysLight otherKeys;
        std::int64_t brightness;
        std::string_view colors;
    };
    using enum OtherKeysLight;
    // Row order must follow FactoryLights::all(), because rows are matched by position. Each
    // colour text lists the twelve function keys, then Del, PgUp, PgDn, End and Knob. The gamer
    // row starts with the red to purple gradient tested above and arco-iris with the seven-stop
    // one; foco has no entry for the function keys, hence its twelve dashes.
    const Style styles[] = {
        {"noite", "Noite", "Night", "Noche", off, 2,
         "C25A10 C25A10 C25A10 C25A10 C25A10 C25A10 C25A10 C25A10 C25A10 C25A10 C25A10 C25A10 "
         "C25A10 C25A10 C25A10 C25A10 C25A10"},
        {"foco", "Foco", "Focus", "Enfoque", off, 4,
         "- - - - - - - - - - - - 22D3EE 22D3EE 22D3EE 22D3EE 22D3EE"},
        {"arco-iris", "Arco-íris", "Rainbow", "Arcoíris", keep, 7,
         "E53935 F36529 FF911D FFBA12 D9D41D 67CF55 2BCE93 24D2D7 27B5F4 2E88FD 6070FF 9B5CFF "
         "E53935 FFD60A 2ECC71 2F80FF 9B5CFF"},
        {"gamer", "Gamer", "Gamer", "Gamer", off, 8,
         "E53935 DE3C47 D83F5A D1436C CA467E C34991 BD4CA3 B64FB6 AF52C8 A856DA A259ED 9B5CFF "
         "E53935 E53935 E53935 E53935 9B5CFF"},
        {"por-do-sol", "Pôr do sol", "Sunset", "Atardecer", keep, 6,
         "FFD60A FFC110 FFAD15 FF981B FF852B FF754F FF6473 FF5497 ED51B4 D255CD B658E6 9B5CFF "
         "FF4FA3 FF4FA3 FF4FA3 FF4FA3 FF4FA3"},
        {"oceano", "Oceano", "Ocean", "Océano", keep, 5,
         "14B8A6 18BFBA 1CC7CD 1FCEE1 23CBF0 27B5F4 2A9EF9 2E88FD 377CFF 4377FF 4F71FF 5B6CFF "
         "22D3EE 22D3EE 22D3EE 22D3EE 22D3EE"},
        {"cyberpunk", "Cyberpunk", "Cyberpunk", "Cyberpunk", off, 8,
         "FF4FA3 22D3EE FF4FA3 22D3EE FF4FA3 22D3EE FF4FA3 22D3EE FF4FA3 22D3EE FF4FA3 22D3EE "
         "9B5CFF 9B5CFF 9B5CFF 9B5CFF FF4FA3"},
        {"floresta", "Floresta", "Forest", "Bosque", off, 4,
         "8BDC3C 7AD946 69D64F 58D359 47D063 36CD6C 2CCA76 27C77F 22C389 1DBF93 19BC9C 14B8A6 "
         "2ECC71 2ECC71 2ECC71 2ECC71 2ECC71"},
        {"cafe", "Café", "Coffee", "Café", off, 3,
         "FFB000 F9A801 F4A003 EE9904 E99106 E38907 DE8109 D8790A D3710C CD6A0D C8620F C25A10 "
         "FFB000 FFB000 FFB000 FFB000 FFB000"},
        {"escritorio", "Escritório", "Office", "Oficina", keep, 6,
         "FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF "
         "2F80FF 2F80FF 2F80FF 2F80FF 2F80FF"},
        {"terminal-verde", "Terminal verde", "Green terminal", "Terminal verde", off, 5,
         "2ECC71 2ECC71 2ECC71 2ECC71 2ECC71 2ECC71 2ECC71 2ECC71 2ECC71 2ECC71 2ECC71 2ECC71 "
         "2ECC71 2ECC71 2ECC71 2ECC71 2ECC71"},
        {"neon-rosa", "Neon rosa", "Neon pink", "Neón rosa", keep, 8,
         "FF4FA3 F650AB ED51B4 E453BC DB54C4 D255CD C856D5 BF57DE B658E6 AD5AEE A45BF7 9B5CFF "
         "FF4FA3 FF4FA3 FF4FA3 FF4FA3 FF4FA3"},
        {"minimal-branco", "Minimal branco", "Minimal white", "Minimal blanco", off, 3,
         "FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF "
         "FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF"},
        {"relax", "Relax", "Relax", "Relax", keep, 3,
         "FFB000 C25A10 FFB000 C25A10 FFB000 C25A10 FFB000 C25A10 FFB000 C25A10 FFB000 C25A10 "
         "C25A10 C25A10 C25A10 C25A10 C25A10"},
        {"luz-spotify", "Luz Spotify", "Spotify lights", "Luces Spotify", off, 6,
         "1DB954 1DB954 1DB954 1DB954 1DB954 1DB954 1DB954 1DB954 1DB954 1DB954 1DB954 1DB954 "
         "FFFFFF FFFFFF FFFFFF FFFFFF FFFFFF"},
        {"vulcao", "Vulcão", "Volcano", "Volcán", off, 7,
         "FFD60A FFC110 FFAD15 FF981B FD8321 F66D27 EE562D E74033 DF3F2E D54824 CC511A C25A10 "
         "E53935 E53935 E53935 E53935 E53935"},
        {"aurora-boreal", "Aurora boreal", "Northern lights", "Aurora boreal", keep, 5,
         "2ECC71 27C77F 20C18E 19BC9C 1AB1AE 2E9CC6 4188DF 5573F7 6769FF 7865FF 8A60FF 9B5CFF "
         "22D3EE 22D3EE 22D3EE 22D3EE 22D3EE"},
        {"gelo", "Gelo", "Ice", "Hielo", keep, 5,
         "FFFFFF D7F7FC AFEFF9 86E7F6 5EDFF3 36D7F0 23CBF0 26BCF3 28ADF6 2A9EF9 2D8FFC 2F80FF "
         "22D3EE 22D3EE 22D3EE 22D3EE 22D3EE"},
    };
    const FactoryList& all = FactoryLights::all();
    // The list and the table are indexed together below, so a different length must stop the test
    // before styles is read past its end.
    ASSERT_EQ(all.size(), std::size(styles));
    for (std::size_t index = 0; index < all.size(); ++index) {
        const Style& style = styles[index];
        const PresetDocument& document = all[index].document;
        SCOPED_TRACE(std::string(style.id));
        EXPECT_EQ(document.id, style.id);
        EXPECT_EQ(document.name, style.pt);
        EXPECT_EQ(document.translations.at("en").name, style.en);
        EXPECT_EQ(document.translations.at("es").name, style.es);
        EXPECT_EQ(document.category, PresetCategory::lights);
        EXPECT_EQ(document.scope, PresetScope::situation);
        EXPECT_TRUE(document.apps.empty());
        EXPECT_FALSE(document.hasProfileContent());
        EXPECT_TRUE(document.keyLabels.empty());
        ASSERT_EQ(document.lightSchemes.size(), 1U);
        const PresetLightScheme& scheme = document.lightSchemes.front();
        EXPECT_EQ(scheme.name, style.pt);
        EXPECT_EQ(scheme.nameTranslations,
                  (LanguageTextMap{{"en", std::string(style.en)}, {"es", std::string(style.es)}}));
        EXPECT_EQ(scheme.otherKeys, style.otherKeys);
        EXPECT_EQ(scheme.brightness, style.brightness);
        EXPECT_EQ(written(scheme.colors), style.colors);
        EXPECT_EQ(all[index].issues, std::vector<std::string>{});
    }
    // The list is a copy of each style's own constant.
    EXPECT_EQ(all.front(), FactoryLights::night());
    // With the line above, this ties the first and last rows, noite and gelo, to their own
    // accessors.
    EXPECT_EQ(all.back(), FactoryLights::ice());
}

} // namespace
} // namespace kestrune
