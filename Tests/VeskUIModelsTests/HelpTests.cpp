/*
 * Exercises the help pages without any interface: searching topics, opening one at a time, the
 * translations behind them, the links of the about box and the technical details for feedback.
 * Most tests are tables of input and expected result. Where text is shown, an L10n::LanguageScope
 * picks the language for as long as it lives, so the same call gives other words in another scope.
 * The fixture loads the string tables before each test.
 */
#include "VeskRules/L10n.hpp"
#include "VeskUI/Help/AboutLinks.hpp"
#include "VeskUI/Help/HelpStrings.hpp"
#include "VeskUI/Help/HelpTopics.hpp"
#include "VeskUI/Help/LegalNotice.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <gtest/gtest.h>
#include <set>

namespace kestrune {
namespace {

using enum HelpTopicID;

// Reduces topics to their ids in the same order, so a comparison checks the order of the results
// as well as their selection.
std::vector<HelpTopicID> helpIDs(const std::vector<HelpTopic>& topics) {
    std::vector<HelpTopicID> ids;
    for (const HelpTopic& topic : topics) {
        ids.push_back(topic.id);
    }
    return ids;
}

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override { UIStrings::bootstrap(); }
};

TEST_F(HelpTest, SearchKeepsTheTopicsHoldingEveryWordInTheLanguageShown) {
    struct Case {
        AppLanguage language;
        std::string_view query;
        std::vector<HelpTopicID> kept;
    };
    const std::vector<HelpTopicID> all(allCases<HelpTopicID>().begin(), allCases<HelpTopicID>().end());
    // Listed in catalogue order, because the vectors are compared element by element.
    const std::vector<HelpTopicID> allButProfilesAndPrivacy{
        givingAFunction, keysNotResponding, lights, knob, dictation, routines, presets, undo};
    // Matching ignores case and accents, so "funcao" and "Função" find the same topics. Several
    // words must all be present, in any amount of white space, and the line separator U+2028
    // counts as space: a query of nothing else keeps every topic. Words are looked up in the
    // language shown, so "perilla" finds nothing in Portuguese.
    const Case cases[] = {
        {AppLanguage::portuguese, "", all},
        {AppLanguage::portuguese, " \t\n\u2028 ", all},
        {AppLanguage::portuguese, "TECLA", allButProfilesAndPrivacy},
        {AppLanguage::portuguese, "funcao", {givingAFunction, knob}},
        {AppLanguage::portuguese, "Função", {givingAFunction, knob}},
        {AppLanguage::portuguese, "luzes cores", {lights, undo}},
        {AppLanguage::portuguese, "  luzes \t  cores \n", {lights, undo}},
        {AppLanguage::portuguese, "2.4g", {keysNotResponding, lights}},
        {AppLanguage::portuguese, "xyz", {}},
        {AppLanguage::portuguese, "knob", {givingAFunction, knob}},
        {AppLanguage::english, "knob", {givingAFunction, knob}},
        {AppLanguage::spanish, "knob", {}},
        {AppLanguage::spanish, "perilla", {givingAFunction, knob}},
        {AppLanguage::portuguese, "perilla", {}},
        // Punctuation is not folded away: only the question ends "tecla?".
        {AppLanguage::portuguese, "tecla?", {givingAFunction}},
    };
    for (const Case& example : cases) {
        const L10n::LanguageScope scope(example.language, {});
        // Both entry points must agree: the search over the built-in catalogue and the general one
        // given the same topics.
        EXPECT_EQ(helpIDs(HelpSearch::filterCatalog(example.query)), example.kept) << example.query;
        EXPECT_EQ(helpIDs(HelpSearch::filter(HelpCatalog::topics(), example.query)), example.kept)
            << example.query;
    }
}

TEST_F(HelpTest, SearchKeepsTheOrderItIsGivenAndReadsTheGivenTexts) {
    const std::vector<HelpTopic> reversed(HelpCatalog::topics().rbegin(), HelpCatalog::topics().rend());
    // Replaces the real texts, so the result depends on the search alone. Only the undo answer
    // reads "Zebra"; all other texts read "common".
    const auto texts = [](HelpText text) { return text == HelpText::answerUndo ? "Zebra" : "common"; };
    EXPECT_EQ(helpIDs(HelpSearch::filter(reversed, "COMMON", texts)).front(), undo);
    // The undo topic matches although no single text of it holds both words: "zebra" is in its
    // answer and "common" in another of its texts.
    EXPECT_EQ(helpIDs(HelpSearch::filter(reversed, "zebra common", texts)), std::vector{undo});
}

TEST_F(HelpTest, AtMostOneTopicIsOpen) {
    HelpAccordion accordion{lights};
    // Opening a topic replaces the open one, so lights closes without a toggle of its own.
    // Toggling the open topic leaves none open.
    accordion.toggle(knob);
    EXPECT_EQ(accordion.expanded, knob);
    EXPECT_FALSE(accordion.isExpanded(lights));
    accordion.toggle(knob);
    EXPECT_EQ(accordion.expanded, std::nullopt);
}

TEST_F(HelpTest, EveryHelpTextAndNoticeIsTranslatedInItsOwnTable) {
    // Collects the source texts of the help table itself, so a text found only in some other table
    // would not pass.
    std::set<std::string_view> keys;
    for (const auto& [source, translation] : HelpStrings::table()) {
        keys.insert(source);
    }
    for (HelpText text : allCases<HelpText>()) {
        EXPECT_TRUE(keys.contains(rawValue(text))) << rawValue(text);
    }
    for (const LegalNoticeRow& notice : legalNoticeRows) {
        EXPECT_TRUE(keys.contains(notice.text)) << notice.text;
    }
    EXPECT_TRUE(keys.contains(HelpStrings::independenceLine));
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    EXPECT_EQ(L10n::tr(legalNoticeRow(LegalNotice::free).text),
              "La app es gratuita: no pagas nada por usarla.");
}

// White space around the address is cut off and a missing scheme is filled in with https. The
// scheme is recognised in any case, but the address is kept as typed. Any other scheme gives
// nullopt, as do blank and absent input.
TEST_F(HelpTest, OnlyHttpsAddressesLeadAnywhere) {
    struct Case {
        std::optional<std::string> typed;
        std::optional<std::string> kept;
    };
    const Case cases[] = {
        {"  https://kestrune.example/apoie \n", "https://kestrune.example/apoie"},
        {"HTTPS://kestrune.example/", "HTTPS://kestrune.example/"},
        {"kestrune.example/feedback", "https://kestrune.example/feedback"},
        {"http://kestrune.example/", std::nullopt},
        {"mailto:someone@kestrune.example", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {" \n", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case& example : cases) {
        EXPECT_EQ(AboutLinks::httpsAddress(example.typed), example.kept) << example.typed.value_or("(none)");
    }
}

TEST_F(HelpTest, TheHelpAlwaysLeadsSomewhereAndThePagesOnlyWhenGiven) {
    EXPECT_EQ(AboutLinks::shipped().items(), std::vector{AboutLink::help});
    EXPECT_EQ(AboutLinks{}.destination(AboutLink::help), AboutDestination::help());
    EXPECT_EQ(AboutLinks{}.destination(AboutLink::feedback), std::nullopt);
    EXPECT_EQ(AboutLinks{}.destination(AboutLink::support), std::nullopt);

    // The feedback address uses http and is dropped as if it had not been given, while the valid
    // support address beside it is kept.
    const AboutLinks supportOnly = AboutLinks::make(std::nullopt, "https://k.example/apoie",
                                                    "http://k.example/f", std::nullopt, std::nullopt);
    EXPECT_EQ(supportOnly.items(), (std::vector{AboutLink::help, AboutLink::support}));
    EXPECT_EQ(supportOnly.destination(AboutLink::support), AboutDestination::web("https://k.example/apoie"));
    const AboutLinks all =
        AboutLinks::make("https://k.example", "https://k.example/apoie", "https://k.example/feedback",
                         "https://k.example/privacidade", "https://k.example/termos");
    // The order is that of the list, not of the arguments: feedback comes before support although
    // it is passed after it. The other three addresses add no item here.
    EXPECT_EQ(all.items(), (std::vector{AboutLink::help, AboutLink::feedback, AboutLink::support}));
}

// A lone major number gains ".0", so 12 becomes 12.0, and a third part of zero is dropped, so
// 14.5.0 becomes 14.5. Other versions stay as written, including ones that are not purely numeric.
// Without a version only the name is left, and without a name it is "Linux".
TEST_F(HelpTest, TheSystemLineNamesTheSystemAndItsVersion) {
    struct Case {
        OsRelease release;
        std::string label;
    };
    const Case cases[] = {
        {{"Debian GNU/Linux", "12"}, "Debian GNU/Linux 12.0"},
        {{"Fedora Linux", "39.1"}, "Fedora Linux 39.1"},
        {{"Some Linux", "14.5.0"}, "Some Linux 14.5"},
        {{"Some Linux", "15.0.1"}, "Some Linux 15.0.1"},
        // Written as the system writes it: the month of this release is "04", not 4.
        {{"Ubuntu", "22.04"}, "Ubuntu 22.04"},
        {{"Ubuntu", "22.04.3"}, "Ubuntu 22.04.3"},
        {{"Odd", "2024.1-rc"}, "Odd 2024.1-rc"},
        {{"Arch Linux", std::nullopt}, "Arch Linux"},
        {OsRelease{}, "Linux"},
    };
    for (const Case& example : cases) {
        EXPECT_EQ(FeedbackSummary::systemLabel(example.release), example.label);
    }
}

TEST_F(HelpTest, TheTechnicalDetailsAreThreeTranslatedLines) {
    struct Case {
        std::optional<DeviceIdentity> device;
        std::string label;
    };
    // Each number is upper-case hex padded to at least four digits, so 5AC becomes 05AC, while
    // longer values are not cut. Zero for both is still a device, unlike nullopt.
    const Case labels[] = {
        {DeviceIdentity{0x3554, 0xFA09, "2.4G Wireless Receiver"}, "3554:FA09"},
        {DeviceIdentity{0x5AC, 0x24F, ""}, "05AC:024F"},
        {DeviceIdentity{0, 0, ""}, "0000:0000"},
        {DeviceIdentity{0x12345, 0xABCDE, ""}, "12345:ABCDE"},
    };
    for (const Case& example : labels) {
        EXPECT_EQ(FeedbackSummary::deviceLabel(example.device), example.label);
    }

    // Both parts of the version are unusable, one absent and one blank, so they fall back to 0.0
    // and 1.
    const FeedbackSummary summary{AppVersion::make(std::nullopt, " \n"), "Debian GNU/Linux 12.0",
                                  std::nullopt};
    {
        const L10n::LanguageScope portuguese(AppLanguage::portuguese, {});
        EXPECT_EQ(summary.text(), "App: Kestrune 0.0 (1)\nSistema: Debian GNU/Linux 12.0\n"
                                  "Teclado (VID:PID): Nenhum teclado escolhido");
    }
    // Opened after the Portuguese scope has closed. The same summary now reads in English, so the
    // translation happens in text() and not when the summary is built.
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(summary.text(), "App: Kestrune 0.0 (1)\nSystem: Debian GNU/Linux 12.0\n"
                              "Keyboard (VID:PID): No keyboard chosen");
    const FeedbackSummary chosen{AppVersion::make("1.4", "212"), "Linux", DeviceIdentity{0x3554, 0xFA09, ""}};
    EXPECT_EQ(chosen.text(), "App: Kestrune 1.4 (212)\nSystem: Linux\nKeyboard (VID:PID): 3554:FA09");
}

} // namespace
} // namespace kestrune
