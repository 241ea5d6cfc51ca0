/*
 * Checks how RiskReview turns a key action or a routine step into a ReviewedRisk, and how a line
 * of a preset review converts to the same form. What needs no warning gives nullopt. The lookup of
 * installed apps passed in decides how an app is named in the sentence, while the name stored with
 * the action is kept apart in the target. Sentences are compared in Portuguese, which the fixture
 * holds in force during each test.
 */
#include "PresetSamples.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetReview.hpp"
#include "VeskRules/Presets/ReviewedRisk.hpp"
#include "VeskRules/Routines/RoutineStep.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace kestrune {
namespace {

// Within kestrune, testing:: finds the project's own sample helpers, so GoogleTest has to be
// written ::testing here.
struct ReviewedRiskTest : ::testing::Test {
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
    InstalledAppName none = testing::installedApps({});
};

TEST_F(ReviewedRiskTest, KeyActions) {
    EXPECT_EQ(RiskReview::of(Action::shortcut(testing::combo("⌃⌘Q")), none),
              (ReviewedRisk{ActionRisk::system, "Atalho Ctrl+Q: fecha o app em primeiro plano", std::nullopt,
                            std::nullopt, std::nullopt}));

    // The stored name does not fit the bundle id, and the sentence never repeats it. It shows the
    // bundle id when the app is missing, and the installed name with the id when it is found.
    const Action notes = Action::openApp({"com.example.notes", "Calculadora"});
    const std::optional<ReviewedRisk> missing = RiskReview::of(notes, none);
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->realAction, "Abre o app com.example.notes (não instalado)");
    EXPECT_EQ(missing->target, (PresetTargetApp{"com.example.notes", "Calculadora", std::nullopt}));
    EXPECT_EQ(missing->detail, std::nullopt);
    EXPECT_EQ(RiskReview::of(notes, testing::installedApps({{"com.example.notes", "Notes"}}))->realAction,
              "Abre o app Notes (com.example.notes)");

    // Typed text goes into the detail whole, and its line breaks are counted: one in this sample.
    const std::optional<ReviewedRisk> typing = RiskReview::of(Action::typeText("um\ndois"), none);
    ASSERT_TRUE(typing.has_value());
    EXPECT_EQ(typing->risk, ActionRisk::typesText);
    EXPECT_EQ(typing->detail, PresetRiskDetail::of("um\ndois"));
    EXPECT_EQ(typing->detail->lineBreakCount, 1U);

    EXPECT_EQ(RiskReview::of(Action::runRoutine(Uuid()), none), std::nullopt);
    EXPECT_EQ(RiskReview::of(Action::typeText(""), none), std::nullopt);
    EXPECT_EQ(RiskReview::of(Action::shortcut(testing::combo("⌘C")), none), std::nullopt);
}

TEST_F(ReviewedRiskTest, RoutineSteps) {
    // The first address has spaces around it, which are gone in the detail below.
    const RoutineStep urls =
        RoutineStep::OpenURLs{{" https://example.com/a ", "https://example.com/b", "https://example.com/c"},
                              AppReference{"org.example.browser", "Navegador"}};
    const std::optional<ReviewedRisk> opened =
        RiskReview::of(urls, testing::installedApps({{"org.example.browser", "Firefox Nightly"}}));
    ASSERT_TRUE(opened.has_value());
    EXPECT_THAT(opened->realAction, ::testing::EndsWith(" em Firefox Nightly"));
    ASSERT_TRUE(opened->detail.has_value());
    EXPECT_EQ(opened->detail->text, "https://example.com/a\nhttps://example.com/b\nhttps://example.com/c");
    // The detail lists three addresses on three lines, but the breaks between them are only
    // separators, so the count stays 0.
    EXPECT_EQ(opened->detail->lineBreakCount, 0U);
    ASSERT_TRUE(opened->target.has_value());
    // The step stores Navegador while the lookup returns another name for the same bundle id, and
    // the target reports the difference.
    EXPECT_TRUE(opened->target->nameDiffers());

    const std::optional<ReviewedRisk> command = RiskReview::of(RoutineStep::command("ls\nrm -rf x"), none);
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->risk, ActionRisk::runsCode);
    EXPECT_EQ(command->detail, PresetRiskDetail::of("ls\nrm -rf x"));

    const std::optional<ReviewedRisk> app =
        RiskReview::of(RoutineStep::OpenApp{{"com.example.notes", "Notas"}}, none);
    ASSERT_TRUE(app.has_value());
    EXPECT_EQ(app->realAction, "Abre o app com.example.notes (não instalado)");

    // A short shortcut name fits in the sentence and needs no detail. One of 80 characters does
    // not, so the detail carries it in full.
    const std::optional<ReviewedRisk> shortName = RiskReview::of(RoutineStep::RunShortcut{"Foco"}, none);
    ASSERT_TRUE(shortName.has_value());
    EXPECT_EQ(shortName->detail, std::nullopt);
    const std::string longName(80, 'x');
    EXPECT_EQ(RiskReview::of(RoutineStep::RunShortcut{longName}, none)->detail,
              PresetRiskDetail::of(longName));

    EXPECT_EQ(RiskReview::of(RoutineStep::Wait{2.0}, none), std::nullopt);
    EXPECT_EQ(RiskReview::of(RoutineStep::TypeText{""}, none), std::nullopt);
}

TEST_F(ReviewedRiskTest, APresetReviewLineCarriesItsAuthorsLabel) {
    PresetDocument document = testing::samplePreset();
    // Action and label are stored in separate maps under the same control, and the review line
    // brings them together.
    document.keys[KeyControl::f3] = Action::typeText("olá");
    document.keyLabels[KeyControl::f3] = "Cumprimentar";
    const PresetReviewContent review = PresetReviewContent::make(document, none);
    // An assertion rather than an expectation, because lines[0] is read next. The single line also
    // shows that the sample preset adds no risky action of its own.
    ASSERT_EQ(review.lines.size(), 1U);
    const ReviewedRisk reviewed = review.lines[0].reviewed();
    // Typed text gets a detail even when the sentence already shows all of it, unlike a short
    // shortcut name.
    EXPECT_EQ(reviewed, (ReviewedRisk{ActionRisk::typesText, "Digita o texto “olá”",
                                      PresetRiskDetail::of("olá"), std::nullopt, "Cumprimentar"}));
}

} // namespace
} // namespace kestrune
