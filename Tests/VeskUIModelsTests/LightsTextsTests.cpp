/*
 * Checks the words and symbols the lights screens show and the rules that choose them. States from
 * the keyboard, from colour following and from style import are mapped to small presentation
 * values, whose texts are looked up in the current language. The lookup takes the Portuguese text
 * as its key, and a language scope sets the language for as long as it lives. The effect catalog
 * and the remembered wear notice are covered as well.
 */
#include "VeskRules/KeyLights/LightThemeDocument.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Lights/KeyColorFollowWords.hpp"
#include "VeskUI/Lights/LightsFollowStatus.hpp"
#include "VeskUI/Lights/LightsScreenState.hpp"
#include "VeskUI/Lights/LightsStyleText.hpp"
#include "VeskUI/Lights/LightsText.hpp"
#include "VeskUI/Lights/WearNoticeMemory.hpp"
#include "VeskUI/Services/FlagStore.hpp"
#include "VeskUI/Services/LightEffectCatalog.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {
namespace {

class LightsTextsTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so that the texts are in place for every lookup.
    static void SetUpTestSuite() { UIStrings::bootstrap(); }
};

// Keeps the order of the list, so comparing the result checks the order of the effects as well as
// their presence.
std::vector<int> ids(const std::vector<LightEffectInfo>& effects) {
    std::vector<int> found;
    for (const auto& effect : effects) {
        found.push_back(effect.id);
    }
    return found;
}

TEST_F(LightsTextsTest, TheOfferedEffectsLeaveOutUnconfirmedOnesUnlessTheKeyboardShowsThem) {
    const auto builtin = LightEffectCatalog::builtin();
    // Numbers 0 to 18 and 21 make 20 effects. Stopping here on a wrong size also keeps back() away
    // from an empty list.
    ASSERT_EQ(builtin.size(), 20u);
    EXPECT_EQ(builtin.back().id, LightEffectCatalog::perKeyID);
    // The built-in numbers without 9, 14 and 18.
    const std::vector<int> usual = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 15, 16, 17, 21};
    struct Case {
        std::optional<int> current;
        std::vector<int> offered;
    };
    // A left-out effect that the keyboard is showing returns at its own place: 14 between 13 and
    // 15, 18 between 17 and 21. It brings back no other left-out effect.
    const std::vector<Case> cases = {
        {std::nullopt, usual},
        {3, usual},
        {14, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 21}},
        {18, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 15, 16, 17, 18, 21}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ids(LightEffectCatalog::offered(builtin, c.current)), c.offered) << c.current.value_or(-1);
    }
    // The current effect is only kept if the given list has it; 9 is not added to an empty list.
    EXPECT_TRUE(LightEffectCatalog::offered({}, 9).empty());
    // The rule works on whatever list is passed in: 30 is offered although the built-in catalog
    // doesn't have it, and 9 is left out here too.
    const std::vector<LightEffectInfo> foreign = {{9, "x", "y", true, true, true, false},
                                                  {30, "z", "w", false, false, true, false}};
    EXPECT_EQ(ids(LightEffectCatalog::offered(foreign, std::nullopt)), (std::vector<int>{30}));
}

TEST_F(LightsTextsTest, EffectsAreLookedUpByNumberOnly) {
    // Both sides of the range and the gap between 18 and 21. A missing number gives no effect, not
    // a neighbour.
    for (int missing : {19, 20, -1, 22}) {
        EXPECT_EQ(LightEffectCatalog::effect(missing), std::nullopt) << missing;
    }
    const auto perKey = LightEffectCatalog::effect(21);
    // Stops the test before the two reads below would go through an empty optional.
    ASSERT_TRUE(perKey);
    EXPECT_FALSE(perKey->isEditable);
    EXPECT_TRUE(perKey->needsKeyColors);
}

TEST_F(LightsTextsTest, EffectAndColourNamesFollowTheLanguageAtEveryRead) {
    {
        // The surrounding block ends this scope before the next language is set. The names must be
        // read inside it, since they are looked up on each call.
        const L10n::LanguageScope english(AppLanguage::english, {});
        EXPECT_EQ(LightEffectCatalog::effect(3)->name, "Rainbow");
        EXPECT_EQ(LightColorInfo::all()[7].name, "Random");
        // The position equals the effect's number here only because the list starts with 0 to 18
        // without a gap.
        EXPECT_EQ(LightEffectCatalog::builtin()[17].name, "Blossom");
    }
    {
        const L10n::LanguageScope spanish(AppLanguage::spanish, {});
        const auto colors = LightColorInfo::all();
        ASSERT_EQ(colors.size(), 8u);
        EXPECT_EQ(colors[6].name, "Blanco");
        // The random colour's number also serves as its position in the list.
        EXPECT_EQ(colors[LightColorInfo::randomID].name, "Aleatorio");
        EXPECT_EQ(LightEffectCatalog::effect(3)->name, "Arcoíris");
    }
    const L10n::LanguageScope portuguese(AppLanguage::portuguese, {});
    EXPECT_EQ(LightEffectCatalog::effect(3)->name, "Arco-íris");
}

TEST_F(LightsTextsTest, TheScreenStateFollowsTheSnapshotAndTheRead) {
    const KeyboardLightsState connected{LightsStatus::connected(), {}, {}};
    const KeyboardLightsState failed{LightsStatus::failed("M"), {}, {}};
    struct Case {
        std::optional<KeyboardLightsState> snapshot;
        bool isLoading;
        LightsScreenState state;
    };
    // A connected snapshot stays on screen during a new read, while an unavailable or failed one
    // gives way to loading. Without a snapshot the state is loading even when no read is running.
    const std::vector<Case> cases = {
        {std::nullopt, false, LightsScreenState::loading()},
        {std::nullopt, true, LightsScreenState::loading()},
        {connected, true, LightsScreenState::ready()},
        {connected, false, LightsScreenState::ready()},
        {KeyboardLightsState::unavailable(), true, LightsScreenState::loading()},
        {KeyboardLightsState::unavailable(), false, LightsScreenState::unavailable()},
        {failed, true, LightsScreenState::loading()},
        {failed, false, LightsScreenState::failed("M")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LightsScreenState::of(c.snapshot, c.isLoading), c.state)
            << rawValue(c.state.kind()) << " " << c.isLoading;
    }
    // The message takes part in the comparison; if it didn't, the failed case above would pass
    // with any text.
    EXPECT_NE(LightsScreenState::failed("M"), LightsScreenState::failed("N"));
}

TEST_F(LightsTextsTest, TheStateViewSaysWhatHappenedAndOffersAReadExceptWhileReading) {
    const L10n::LanguageScope english(AppLanguage::english, {});
    // The values are symbol, title, message and whether a read is offered. Loading has no symbol
    // and offers no read, since one is already under way.
    EXPECT_EQ(LightsStatePresentation::of(LightsScreenState::loading()),
              (LightsStatePresentation{std::nullopt, "Reading the keyboard's lights…", std::nullopt, false}));
    EXPECT_EQ(
        LightsStatePresentation::of(LightsScreenState::unavailable()),
        (LightsStatePresentation{"moon.zzz", "Keyboard disconnected or asleep",
                                 "Press a key on the R38 and read again. The lights only change while the "
                                 "keyboard is connected to the receiver.",
                                 true}));
    // The message is already a sentence in the user's language: it is not looked up again.
    EXPECT_EQ(LightsStatePresentation::of(LightsScreenState::failed("Luzes")),
              (LightsStatePresentation{"exclamationmark.triangle", "Could not talk to the keyboard's lights",
                                       "Luzes", true}));
}

TEST_F(LightsTextsTest, TheFollowLineNamesEachStateInAFewWordsInEveryLanguage) {
    using State = KeyColorFollowState;
    struct Case {
        State state;
        // Changes the label only while following or waiting, where it replaces the app's name with
        // the words for scheduled times. The applied case has it on and still names Figma.
        bool schedulingOn;
        std::optional<std::string> pt, en, es;
    };
    // An empty name counts as no name, so the label is the bare word without a colon. A failure's
    // own message is the label and stays the same in all three languages, and the off state has no
    // label at all.
    const std::vector<Case> cases = {
        {State::following("Figma"), false, "Seguindo: Figma", "Following: Figma", "Siguiendo: Figma"},
        {State::following(""), false, "Seguindo", "Following", "Siguiendo"},
        {State::waiting(std::nullopt), false, "Seguindo", "Following", "Siguiendo"},
        {State::waiting("Figma"), true, "Seguindo horários", "Following times", "Siguiendo horarios"},
        {State::following(std::nullopt), true, "Seguindo horários", "Following times", "Siguiendo horarios"},
        {State::applying("Figma"), false, "Gravando…", "Saving…", "Guardando…"},
        {State::applied("Figma"), true, "Aplicado: Figma", "Applied: Figma", "Aplicado: Figma"},
        {State::applied(""), false, "Aplicado", "Applied", "Aplicado"},
        {State::limited("Espere"), false, "Limite por hora", "Hourly limit", "Límite por hora"},
        {State::failed("Luzes"), false, "Luzes", "Luzes", "Luzes"},
        {State::off(), true, std::nullopt, std::nullopt, std::nullopt},
        {State::deferredByTyping(), false, "Adiado: digitando", "Held: typing", "Aplazado: escribiendo"},
        {State::asleep(), false, "Adormecido", "Asleep", "Dormido"},
        {State::notReady(), true, "Parado", "Stopped", "Detenido"},
    };
    for (const Case& c : cases) {
        // The scope lives for one call, so each language is set and dropped again before the next
        // one is asked for.
        const auto in = [&](AppLanguage language) {
            const L10n::LanguageScope scope(language, {});
            return KeyColorFollowWords::shortLabel(c.state, c.schedulingOn);
        };
        const std::string name(rawValue(c.state.kind()));
        EXPECT_EQ(in(AppLanguage::portuguese), c.pt) << name;
        EXPECT_EQ(in(AppLanguage::english), c.en) << name;
        EXPECT_EQ(in(AppLanguage::spanish), c.es) << name;
    }
}

TEST_F(LightsTextsTest, TheFollowLineMarksEachStateAndWarnsOnlyOfLimitsAndFailures) {
    using State = KeyColorFollowState;
    using Status = LightsFollowStatus;
    // The fields are symbol, text, warning and a longer detail. A limit shows the short label and
    // keeps its message as the detail; a failure already shows its message as the text, so it has
    // no detail. Saving is the one shown state without a symbol.
    const std::vector<std::pair<State, std::optional<Status>>> cases = {
        {State::following("Figma"), Status{"paintpalette", "Seguindo: Figma", false, std::nullopt}},
        {State::waiting(""), Status{"paintpalette", "Seguindo", false, std::nullopt}},
        {State::applying("Figma"), Status{std::nullopt, "Gravando…", false, std::nullopt}},
        {State::applied("Figma"), Status{"checkmark.circle.fill", "Aplicado: Figma", false, std::nullopt}},
        {State::limited("Espere"),
         Status{"exclamationmark.triangle.fill", "Limite por hora", true, "Espere"}},
        {State::failed("Luzes"), Status{"exclamationmark.triangle.fill", "Luzes", true, std::nullopt}},
        {State::off(), std::nullopt},
        {State::deferredByTyping(), Status{"keyboard", "Adiado: digitando", false, std::nullopt}},
        {State::asleep(), Status{"moon.zzz", "Adormecido", false, std::nullopt}},
        {State::notReady(), Status{"pause.circle", "Parado", false, std::nullopt}},
    };
    for (const auto& [state, status] : cases) {
        // Scheduling is off here, so following and waiting keep their plain labels. No language
        // scope is open either, and the texts come out in Portuguese.
        EXPECT_EQ(LightsFollowStatus::of(state, false), status) << rawValue(state.kind());
    }
}

TEST_F(LightsTextsTest, StyleFileErrorsHaveTheirMessages) {
    const L10n::LanguageScope english(AppLanguage::english, {});
    // Shared by an unknown key, a bad colour and a file with no colours; the bad name and bad
    // author errors share the other text.
    const std::string keysOrColours = "This file has keys or colours that don't exist.";
    const std::string name = "This style's name can't be used.";
    // The errors carry details, such as version 3 or key f1, that must not appear in the message.
    const std::vector<std::pair<LightThemeDocumentError, std::string>> cases = {
        {LightThemeDocumentError::newerVersion(3), "This style was made with a newer Kestrune."},
        {LightThemeDocumentError::unknownKey("x"), keysOrColours},
        {LightThemeDocumentError::badColor("f1"), keysOrColours},
        {LightThemeDocumentError::noColors(), keysOrColours},
        {LightThemeDocumentError::tooLarge(), "This file is too large for a light style."},
        {LightThemeDocumentError::notAThemeFile(), "This file isn't a Kestrune light style."},
        {LightThemeDocumentError::badName(), name},
        {LightThemeDocumentError::badAuthor(), name},
    };
    for (const auto& [error, message] : cases) {
        EXPECT_EQ(LightsStyleText::importMessage(error), message);
    }
}

TEST_F(LightsTextsTest, SharedTextsAreTranslatedAndEarlierTablesWinTheKeysTheyShare) {
    // Walks every value of the enum, so a new text without a translation fails here and is named
    // in the output.
    for (const LightsText text : allCases<LightsText>()) {
        EXPECT_TRUE(L10n::hasTranslation(rawValue(text))) << rawValue(text);
    }
    const auto tr = [](AppLanguage language, std::string_view text) {
        const L10n::LanguageScope scope(language, {});
        return L10n::tr(text);
    };
    EXPECT_EQ(tr(AppLanguage::english, "Cor de destaque"), "Accent colour");
    EXPECT_EQ(tr(AppLanguage::spanish, "Cor de destaque"), "Color de acento");
    EXPECT_EQ(tr(AppLanguage::spanish, "Precisa de atenção"), "Necesita atención");
    EXPECT_EQ(tr(AppLanguage::english, "Brilho"), "Brightness");
    EXPECT_EQ(tr(AppLanguage::spanish, "Gravando…"), "Guardando…");
    // A text without a translation comes back unchanged, so a gap shows up on screen as Portuguese
    // instead of as an empty label.
    EXPECT_EQ(tr(AppLanguage::english, "Ninguém traduziu isto"), "Ninguém traduziu isto");
    EXPECT_EQ(tr(AppLanguage::english, rawValue(LightsText::wearTitle)), "Write to the keyboard's memory?");
    EXPECT_EQ(tr(AppLanguage::english, "Aurora boreal"), "Aurora");
    // The placeholder must survive translation, or there would be no place left for the theme's
    // name.
    EXPECT_EQ(tr(AppLanguage::english, "Aplicar o tema %@"), "Apply the %@ theme");
}

TEST_F(LightsTextsTest, TheWearAcknowledgementIsOneFlagThatStays) {
    // Shared with both memory objects below, so the test can look at the flag itself.
    auto flags = std::make_shared<InMemoryFlagStore>();
    WearNoticeMemory memory(flags);
    EXPECT_FALSE(memory.isAcknowledged());
    memory.acknowledge();
    // The key is spelled out because it is the stored name: under another one, an acknowledgement
    // already saved would no longer be found.
    EXPECT_TRUE(flags->boolForKey("dev.kestrune.lights.wearNoticeAcknowledged"));
    // A second object over the same flags sees the acknowledgement, so the state lives in the
    // store and not in the object.
    EXPECT_TRUE(WearNoticeMemory(flags).isAcknowledged());
}

} // namespace
} // namespace kestrune
