/*
 * Checks the ready-made routines: their order and raw names, the steps each one gets, and the
 * language of their texts. A template and an identifier generator go into makeRoutine, and the
 * returned routine is examined step by step, with URLSafety resolving its addresses and
 * RoutineRiskReview rating the whole. Names and scripts are fixed at the moment of making, so the
 * wanted language must be in force before the call.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Routines/RoutineRiskReview.hpp"
#include "VeskRules/Routines/RoutineTemplate.hpp"
#include "VeskRules/Safety/URLSafety.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(RoutineTemplateTest, OfferedInOrderAndReadExactly) {
    EXPECT_EQ(allCases<RoutineTemplate>(), (std::array{RoutineTemplate::workMode, RoutineTemplate::startOfDay,
                                                       RoutineTemplate::endOfDay}));
    EXPECT_EQ(fromRaw<RoutineTemplate>("startOfDay"), RoutineTemplate::startOfDay);
    // Raw names are matched with their case, so a capital S gives no template.
    EXPECT_EQ(fromRaw<RoutineTemplate>("StartOfDay"), std::nullopt);
    EXPECT_EQ(rawValue(RoutineTemplate::endOfDay), "endOfDay");
    EXPECT_EQ(emoji(RoutineTemplate::workMode), "\U0001F4BC");
    EXPECT_EQ(emoji(RoutineTemplate::startOfDay), "\u2600\uFE0F");
    EXPECT_EQ(emoji(RoutineTemplate::endOfDay), "\U0001F319");
}

TEST(RoutineTemplateTest, MakesValidRoutinesWithFreshIdentifiers) {
    const L10n::LanguageScope portuguese(AppLanguage::portuguese, {});
    // One generator serves both calls for a template, so that the two routines draw different
    // identifiers.
    SequenceUuidGenerator identifiers;
    struct Case {
        RoutineTemplate routineTemplate;
        std::string_view name;
        std::vector<RoutineStepKind> kinds;
        bool containsCommand;
        ActionRisk risk;
    };
    using enum RoutineStepKind;
    const Case cases[] = {
        {RoutineTemplate::workMode,
         "Modo trabalho",
         {openURLs, openApp, wait},
         false,
         ActionRisk::opensExternal},
        {RoutineTemplate::startOfDay, "Início do dia", {openURLs, runCommand}, true, ActionRisk::runsCode},
        {RoutineTemplate::endOfDay, "Fim do dia", {runCommand, openURLs}, true, ActionRisk::runsCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rawValue(c.routineTemplate));
        const Routine first = makeRoutine(c.routineTemplate, identifiers);
        const Routine second = makeRoutine(c.routineTemplate, identifiers);
        EXPECT_NE(first.id, second.id);
        EXPECT_EQ(first.id.version(), 4);
        // Takes over the first identifier, so that comparing whole values tells whether anything
        // else differs between two routines from one template.
        Routine sameButId = second;
        sameButId.id = first.id;
        EXPECT_EQ(sameButId, first);

        EXPECT_EQ(first.name, c.name);
        EXPECT_EQ(first.emoji, std::string(emoji(c.routineTemplate)));
        EXPECT_EQ(first.failurePolicy, RoutineFailurePolicy::keepGoing);
        std::vector<RoutineStepKind> kinds;
        for (const RoutineStep& step : first.steps) {
            kinds.push_back(step.kind());
            if (const auto* open = step.as<RoutineStep::OpenURLs>()) {
                EXPECT_EQ(open->browser, (AppReference{"com.google.Chrome", "Google Chrome"}));
                for (const std::string& url : open->urls) {
                    // Addresses are stored without a scheme; resolving them supplies https, as the
                    // checks below confirm.
                    EXPECT_EQ(url.find("://"), std::string::npos) << url;
                    const auto resolved = URLSafety::resolve(url);
                    // Has to end the test on failure, because the next line reads through the
                    // optional.
                    ASSERT_TRUE(resolved.has_value()) << url;
                    EXPECT_EQ(resolved->scheme(), "https");
                }
            }
            if (const auto* command = step.as<RoutineStep::RunCommand>()) {
                EXPECT_EQ(command->timeoutSeconds, 120);
                // Two comment lines, so the shell runs nothing until the user edits them.
                EXPECT_EQ(std::ranges::count(command->script, '\n'), 1) << command->script;
                // One newline means two lines and no trailing break, so looking at the start of
                // the text and at what follows that newline covers both.
                EXPECT_TRUE(command->script.starts_with("# ")) << command->script;
                EXPECT_TRUE(command->script.substr(command->script.find('\n') + 1).starts_with("# "));
            }
        }
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(first.containsCommand(), c.containsCommand);
        // The templates with a command step rate as runsCode; work mode, with addresses, an app
        // and a wait, stays at opensExternal.
        EXPECT_EQ(RoutineRiskReview::risk(first), c.risk);
    }
    // Index 2 is the wait, the last of work mode's three steps.
    EXPECT_EQ(makeRoutine(RoutineTemplate::workMode, identifiers).steps[2],
              RoutineStep(RoutineStep::Wait{2.0}));
}

TEST(RoutineTemplateTest, NameAndScriptKeepTheLanguageTheyWereMadeIn) {
    SequenceUuidGenerator identifiers;
    // English holds only while the inner lambda runs, so the routine is looked at after the
    // language has been put back.
    const auto inEnglish = [&](RoutineTemplate routineTemplate) {
        return L10n::withLanguage(AppLanguage::english, {},
                                  [&] { return makeRoutine(routineTemplate, identifiers); });
    };
    const Routine work = inEnglish(RoutineTemplate::workMode);
    const Routine english = inEnglish(RoutineTemplate::startOfDay);
    const L10n::LanguageScope portuguese(AppLanguage::portuguese, {});
    EXPECT_EQ(work.name, "Work mode");
    EXPECT_EQ(work.displayName(), "Work mode");
    EXPECT_EQ(english.name, "Start of day");
    EXPECT_EQ(english.steps[1].as<RoutineStep::RunCommand>()->script,
              "# Example: remove the # from the line below to ask Claude for a summary of your day.\n"
              "# claude -p \"Summarize my agenda for today and list what is pending\"");
    // A template's title is looked up when asked for, so it follows Portuguese while the routine
    // made above keeps its English name.
    EXPECT_EQ(title(RoutineTemplate::startOfDay), "Início do dia");

    const Routine spanish = L10n::withLanguage(
        AppLanguage::spanish, {}, [&] { return makeRoutine(RoutineTemplate::endOfDay, identifiers); });
    EXPECT_EQ(spanish.name, "Fin del día");
    // End of day has its command first and start of day has it second, hence index 0 here and 1
    // above. For a step of another kind `as` gives null, so the index must be right before the
    // arrow is used.
    EXPECT_EQ(spanish.steps[0].as<RoutineStep::RunCommand>()->script,
              "# Ejemplo: ejecuta aquí tu script de fin del día (validaciones, avisos).\n# "
              "~/scripts/fin-del-dia.sh");
    EXPECT_EQ(
        makeRoutine(RoutineTemplate::endOfDay, identifiers).steps[0].as<RoutineStep::RunCommand>()->script,
        "# Exemplo: rode aqui o seu script de fim do dia (validações, avisos).\n# ~/scripts/fim-do-dia.sh");
}

} // namespace
} // namespace kestrune
