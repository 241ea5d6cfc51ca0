/*
 * Checks the review that shows what a preset really does next to what its author says it does.
 * PresetReviewContent::make takes a document and a lookup of installed app names, and produces
 * target apps, lines for notable actions and flags for the reader's attention. PresetTargetApp
 * supplies the app side: whether two names agree, which name to show and the sentence for opening
 * the app. Expected sentences depend on the language in force, so the tests that compare them hold
 * a LanguageScope while the text is built.
 */
#include "PresetSamples.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetReview.hpp"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace kestrune {
namespace {

TEST(PresetTargetApp, NamesAgree) {
    struct Case {
        const char* declared;
        const char* installedName;
        bool agree;
    };
    // Case, accents and surrounding spaces do not matter, and whole words of a longer name are
    // enough: "Code" agrees with "Visual Studio Code". A fragment of a word is not, so "Ar" fails
    // against "Arc" and "Mail" against "Gmail". A blank declared name agrees with nothing.
    const Case cases[] = {
        {"Visual Studio Code", "Code", true},
        {"Notion", "Notion Calendar", true},
        {"Slack", "slack ", true},
        {"Café", "cafe", true},
        {"Zoom", "zoom.us", true},
        {"Ar", "Arc", false},
        {"Mail", "Gmail", false},
        {"Chrome", "Google Chrome", true},
        {"Face Time", "FaceTime", true},
        {"", "Notes", false},
        {"   ", "Notes", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PresetTargetApp::namesAgree(c.declared, c.installedName), c.agree)
            << c.declared << " / " << c.installedName;
    }
}

TEST(PresetReviewContent, PutsWhatThePresetDoesBesideWhatItClaims) {
    // The scope must last to the end of the test, because openSentence builds its text only in the
    // last check.
    const L10n::LanguageScope portuguese(AppLanguage::portuguese, {});
    PresetDocument document = testing::samplePreset();
    // The document calls this app Slack while the lookup knows the same identifier as Discord;
    // that disagreement is the name mismatch expected below.
    document.apps = {{"com.tinyspeck.slackmacgap", "Slack"}};
    // The lookup does not know this app, so the line shows the identifier. The declared "Notas" is
    // unverified and must not stand in for it.
    document.keys[KeyControl::f2] = Action::openApp({"com.example.missing", "Notas"});
    document.keys[KeyControl::f3] = Action::typeText("olá");
    document.keyLabels[KeyControl::f3] = "Cumprimentar";
    // The knob line comes after the key lines, and its id carries the mode's index, hence
    // "knob-0". The plain shortcut on f1 gets no line, which leaves three.
    document.knob = PresetKnob::fixed(KnobFunction::customPair(testing::combo("⌘Z"), testing::combo("⌘Q")));
    const PresetReviewContent review = PresetReviewContent::make(
        document, testing::installedApps({{"com.tinyspeck.slackmacgap", "Discord"}}));

    ASSERT_EQ(review.targets.size(), 1U);
    EXPECT_TRUE(review.targets[0].nameDiffers());
    EXPECT_TRUE(review.hasNameMismatch());
    ASSERT_EQ(review.lines.size(), 3U);
    EXPECT_EQ(review.lines[0].realAction, "Abre o app com.example.missing (não instalado)");
    ASSERT_TRUE(review.lines[0].target.has_value());
    EXPECT_FALSE(review.lines[0].target->isVerified());
    EXPECT_EQ(review.lines[0].target->shownName(), "com.example.missing");
    EXPECT_EQ(review.lines[1].authorLabel, "Cumprimentar");
    EXPECT_EQ(review.lines[1].realAction, "Digita o texto “olá”");
    EXPECT_EQ(review.lines[2].id(), "knob-0");
    EXPECT_EQ(review.lines[2].authorLabel, std::nullopt);
    EXPECT_EQ(review.lines[2].target, std::nullopt);
    EXPECT_FALSE(review.typesIntoTerminal);
    EXPECT_TRUE(review.needsAttention());

    // For an installed app the sentence uses the installed name, Notes, and not the declared one,
    // Notas.
    const PresetTargetApp found = PresetTargetApp::of(
        {"com.example.Notes", "Notas"}, testing::installedApps({{"com.example.Notes", "Notes"}}));
    EXPECT_EQ(found.openSentence(), "Abre o app Notes (com.example.Notes)");
}

// An app named by a macOS identifier is shown by its own name in the language in force, and says
// whether it is only not installed or cannot exist here; other identifiers stay as they are.
TEST(PresetTargetApp, AMacOSIdentifierIsShownByItsAppsNameAndWhetherItExistsHere) {
    struct Case {
        std::string_view bundleID;
        std::optional<std::string> installed;
        AppLanguage language;
        std::string_view shown;
        bool existsOnLinux;
        bool shownByID;
        std::string_view sentence;
    };
    // The shown name is the installed one if there is one, then a known name in the current
    // language, and last the bare identifier. Calendar cannot exist on Linux, so its sentence says
    // that instead of "not installed". KCalc, found for a macOS identifier, is shown without that
    // identifier, while Nautilus keeps its own in parentheses.
    const Case cases[] = {
        {"com.apple.iCal", std::nullopt, AppLanguage::portuguese, "Calendário", false, false,
         "Abre o app Calendário (não existe no Linux)"},
        {"com.apple.iCal", std::nullopt, AppLanguage::english, "Calendar", false, false,
         "Opens the app Calendar (not available on Linux)"},
        {"com.apple.calculator", std::nullopt, AppLanguage::spanish, "Calculadora", true, false,
         "Abre la app Calculadora (no instalada)"},
        {"com.apple.calculator", "KCalc", AppLanguage::english, "KCalc", true, false, "Opens the app KCalc"},
        {"com.microsoft.VSCode", std::nullopt, AppLanguage::english, "Visual Studio Code", true, false,
         "Opens the app Visual Studio Code (not installed)"},
        {"org.example.Gone", std::nullopt, AppLanguage::portuguese, "org.example.Gone", true, true,
         "Abre o app org.example.Gone (não instalado)"},
        {"org.gnome.Nautilus", "Arquivos", AppLanguage::portuguese, "Arquivos", true, false,
         "Abre o app Arquivos (org.gnome.Nautilus)"},
    };
    for (const Case& c : cases) {
        const L10n::LanguageScope scope(c.language, {});
        // "Declarado" appears in none of the expected texts: the author's name for an app must not
        // leak into what the reader is told.
        const PresetTargetApp target{std::string(c.bundleID), "Declarado", c.installed};
        EXPECT_EQ(target.shownName(), c.shown) << c.bundleID;
        EXPECT_EQ(target.existsOnLinux(), c.existsOnLinux) << c.bundleID;
        EXPECT_EQ(target.isShownByID(), c.shownByID) << c.bundleID;
        EXPECT_EQ(target.openSentence(), c.sentence) << c.bundleID;
    }
}

TEST(PresetReviewContent, TerminalTest) {
    PresetDocument document = testing::samplePreset();
    document.apps = {{"com.apple.Terminal", "Terminal"}};
    // Typing an empty text into a terminal does not raise the flag, but dictation does, since what
    // will be dictated is not known beforehand.
    document.keys[KeyControl::f2] = Action::typeText("");
    const auto none = testing::installedApps({});
    EXPECT_FALSE(PresetReviewContent::make(document, none).typesIntoTerminal);
    document.keys[KeyControl::f3] = Action::dictate(DictationMode::hold);
    EXPECT_TRUE(PresetReviewContent::make(document, none).typesIntoTerminal);

    // The preset need not target a terminal: opening one from a key while another key types text
    // is enough.
    PresetDocument opens = testing::samplePreset();
    opens.keys[KeyControl::f2] = Action::openApp({"com.googlecode.iterm2", "iTerm"});
    opens.keys[KeyControl::f3] = Action::typeText("ls");
    EXPECT_TRUE(PresetReviewContent::make(opens, none).typesIntoTerminal);

    // A preset with one ordinary shortcut leaves the review empty, so it asks for no attention.
    const PresetReviewContent quiet = PresetReviewContent::make(testing::samplePreset(), none);
    EXPECT_TRUE(quiet.targets.empty());
    EXPECT_TRUE(quiet.lines.empty());
    EXPECT_FALSE(quiet.needsAttention());
}

} // namespace
} // namespace kestrune
