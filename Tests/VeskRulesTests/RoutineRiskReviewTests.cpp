/*
 * Checks the risk level and the sentence given to each kind of routine step, and how a routine
 * combines them. assessment() rates one step, with a function passed in to name apps; risk() and
 * riskSummary() return the two halves of that result. For a routine, the riskiest step sets the
 * level and the summary joins the sentences of the steps that have one. Long names, commands and
 * lists are cut, so many cases sit just past a limit.
 */
#include "VeskRules/Catalog/RoutineStrings.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Routines/RoutineRiskReview.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using enum ActionRisk;
using Review = RoutineRiskReview;

const AppReference chrome{"com.google.Chrome", "Google Chrome"};
const AppReference terminal{"com.apple.Terminal", "Terminal"};

// A browser, when given, is named at the end of the sentence.
RoutineStep addresses(std::vector<std::string> urls, std::optional<AppReference> browser = std::nullopt) {
    return RoutineStep::OpenURLs{std::move(urls), std::move(browser)};
}

Routine routine(std::vector<RoutineStep> steps, std::string name = "Deploy") {
    return Routine{.id = Uuid{}, .name = std::move(name), .steps = std::move(steps)};
}

class RoutineRiskReviewTest : public ::testing::Test {
protected:
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

TEST_F(RoutineRiskReviewTest, RatesEveryKindOfStep) {
    // As long as a shortcut name may be in the sentence. Adding y makes 61 characters, so the y
    // gives way to an ellipsis. Commands have a limit of 80, tested with 81.
    const std::string sixty(60, 'x');
    struct Case {
        RoutineStep step;
        ActionAssessment expected;
    };
    // Blank input is treated by kind: three spaces are still typed text and get a sentence, while
    // a command made only of white space runs nothing and gets none. Line breaks in text or
    // commands show as ⏎, even at the start. An address holding the selection placeholder gets a
    // level of its own, and its braces appear percent-encoded.
    const Case cases[] = {
        {RoutineStep::OpenApp{terminal}, {opensExternal, "Abre o app Terminal"}},
        {RoutineStep::RunShortcut{sixty + "y"}, {runsCode, "Executa o Atalho “" + sixty + "…”"}},
        {RoutineStep::TypeText{""}, {safe, {}}},
        {RoutineStep::TypeText{"   "}, {typesText, "Digita o texto “   ”"}},
        // Typing into a terminal: the line break that would run the text shows as its mark.
        {RoutineStep::TypeText{"sudo rm -rf /\n"}, {typesText, "Digita o texto “sudo rm -rf /⏎”"}},
        {RoutineStep::Wait{3}, {safe, {}}},
        {RoutineStep::command(" \n\t\r\n "), {safe, {}}},
        {RoutineStep::command("\nmake deploy"), {runsCode, "Executa o comando “⏎make deploy”"}},
        {RoutineStep::command(std::string(81, 'c')),
         {runsCode, "Executa o comando “" + std::string(80, 'c') + "…”"}},
        {addresses({}), {safe, {}}},
        {addresses({"raycast://extensions/run"}), {runsCode, "Abre os endereços raycast://extensions/run"}},
        {addresses({"https://www.google.com/search?q={selection}"}),
         {sendsSelection, "Abre os endereços https://www.google.com/search?q=%7Bselection%7D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rawValue(c.step.kind()));
        // All three calls are held to one expected value, so the shortcuts for level and sentence
        // cannot drift from the full assessment.
        EXPECT_EQ(Review::assessment(c.step, Review::storedName), c.expected);
        EXPECT_EQ(Review::risk(c.step), c.expected.risk);
        EXPECT_EQ(Review::riskSummary(c.step), c.expected.summary);
    }
}

TEST_F(RoutineRiskReviewTest, AddressesTakeTheHighestLevelAndListThreeOfThem) {
    const RoutineStep five = addresses(
        {"a.example/1", "b.example/2", "not a url", "shortcuts://run", "d.example/4", "e.example/5"}, chrome);
    // The marks around the name prove that the sentence uses the function passed in rather than
    // the stored name.
    const ActionAssessment rated =
        Review::assessment(five, [](const AppReference& app) { return "«" + app.name + "»"; });
    EXPECT_EQ(rated.risk, runsCode);
    EXPECT_EQ(rated.summary,
              "Abre os endereços https://a.example/1, https://b.example/2, shortcuts://run, e mais 2 "
              "em «Google Chrome»");

    // When no entry can be read as an address, the step is rated like one with an empty list.
    const ActionAssessment invalidOnly =
        Review::assessment(addresses({"not a url", "https://"}), Review::storedName);
    EXPECT_EQ(invalidOnly, ActionAssessment::safe());

    // 20 characters of prefix plus 60 make 80. The sentence keeps the first 60, so 40 of the p's
    // remain before the ellipsis.
    const std::string longAddress = "https://example.com/" + std::string(60, 'p');
    EXPECT_EQ(Review::riskSummary(addresses({longAddress})),
              "Abre os endereços " + longAddress.substr(0, 60) + "…");
}

TEST_F(RoutineRiskReviewTest, TheFirstRefusedAddressBlocksTheStep) {
    // Within one step, a refused address outranks even the shortcuts one, which alone would give
    // runsCode. The sentence names the first refused address, trimmed, and leaves out the later
    // file address and the browser.
    const RoutineStep step =
        addresses({"shortcuts://run", "  javascript:alert(1) ", "file:///etc/passwd"}, chrome);
    EXPECT_EQ(
        Review::assessment(step, Review::storedName),
        (ActionAssessment{blocked, "Tenta abrir o endereço javascript:alert(1), que é recusado: o passo "
                                   "falha e nada é aberto"}));
}

TEST_F(RoutineRiskReviewTest, ARoutineIsAsRiskyAsItsRiskiestStep) {
    // Between steps the ranking differs from that within a step: a refused step opens nothing, so
    // it sets the level when alone but yields to a step that opens an app.
    const RoutineStep refused = addresses({"file:///tmp/x"});
    EXPECT_EQ(Review::risk(routine({})), safe);
    EXPECT_EQ(Review::risk(routine({RoutineStep::Wait{1}, RoutineStep::Wait{2}})), safe);
    // Steps without a risk give no lines, and the summary is then nullopt rather than a sentence
    // with an empty list.
    EXPECT_EQ(Review::riskLines(routine({RoutineStep::Wait{1}})), std::vector<std::string>{});
    EXPECT_EQ(Review::riskSummary(routine({RoutineStep::Wait{1}})), std::nullopt);
    EXPECT_EQ(Review::risk(routine({refused})), blocked);
    EXPECT_EQ(Review::risk(routine({refused, RoutineStep::OpenApp{terminal}})), opensExternal);
    EXPECT_EQ(Review::risk(routine({RoutineStep::command("ls"), RoutineStep::TypeText{"x"}})), runsCode);

    // A name of only spaces is replaced by the text for an unnamed routine. The Wait step leaves
    // no trace in the summary, and the other three keep their order.
    const Routine mixed = routine({RoutineStep::OpenApp{terminal}, RoutineStep::Wait{1},
                                   RoutineStep::TypeText{"ls\n"}, RoutineStep::command("ls")},
                                  "  ");
    EXPECT_EQ(Review::riskSummary(mixed),
              "Roda a rotina “Rotina sem nome”: Abre o app Terminal; Digita o texto "
              "“ls⏎”; Executa o comando “ls”");
}

TEST_F(RoutineRiskReviewTest, ASummaryNamesSixStepsAndCountsTheRest) {
    std::vector<RoutineStep> steps;
    // Eight steps, two more than a summary names. riskLines() still returns all eight; only
    // riskSummary() shortens the list and counts the rest.
    for (int index = 1; index <= 8; ++index) {
        steps.push_back(RoutineStep::command("echo " + std::to_string(index)));
    }
    const Routine eight = routine(std::move(steps));
    EXPECT_EQ(Review::riskLines(eight).size(), 8U);
    EXPECT_EQ(
        Review::riskSummary(eight),
        "Roda a rotina “Deploy”: Executa o comando “echo 1”; Executa o comando “echo 2”; Executa o comando "
        "“echo 3”; Executa o comando “echo 4”; Executa o comando “echo 5”; Executa o comando “echo 6”; e "
        "mais 2");
    // The language applies to the step sentences and to the name used in place of an empty one.
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(Review::riskSummary(routine({RoutineStep::command("ls")}, "")),
              "Runs the routine “Unnamed routine”: Runs the command “ls”");
}

TEST_F(RoutineRiskReviewTest, TheRoutineTableHoldsEveryRoutineTextOnce) {
    const TranslationTable table = RoutineStrings::table();
    // The exact size makes any added or removed text show up here, so this number changes together
    // with the table.
    ASSERT_EQ(table.size(), 48U);
    std::set<std::string_view> keys;
    for (const TranslationEntry& entry : table) {
        EXPECT_TRUE(keys.insert(entry.source).second) << entry.source;
        // Only empty translations are rejected. One equal to its source is valid, as the Spanish
        // "Abrir app" below shows.
        EXPECT_FALSE(entry.translation.en.empty()) << entry.source;
        EXPECT_FALSE(entry.translation.es.empty()) << entry.source;
    }
    EXPECT_EQ(L10n::translate("Abrir app", AppLanguage::spanish, table), "Abrir app");
    // Placeholders such as %@ and %d must survive translation, since the values are put in
    // afterwards.
    EXPECT_EQ(L10n::translate("Esperar %@ s", AppLanguage::spanish, table), "Esperar %@ s");
    EXPECT_EQ(L10n::translate("e mais %d", AppLanguage::english, table), "and %d more");
    EXPECT_EQ(L10n::translate("Executar rotina", AppLanguage::spanish, table), "Ejecutar rutina");
}

} // namespace
} // namespace kestrune
