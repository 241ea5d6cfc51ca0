/*
 * Builds ready-made routines from a template. Title and emoji come from a table, the steps from a
 * switch, and makeRoutine puts them together with a new ID. Translation happens while the routine
 * is built, so its name and example scripts are plain text afterwards and do not follow a later
 * change of language.
 */
#include "VeskRules/Routines/RoutineTemplate.hpp"

#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Catalog/RoutineStrings.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Routines/RoutineLimits.hpp"

#include <array>
#include <vector>

namespace kestrune {

namespace {

struct TemplateRow {
    std::string_view title; // Portuguese, the translation key
    std::string_view emoji;
};

// Indexed by RoutineTemplate.
constexpr std::array<TemplateRow, enumCount<RoutineTemplate>> templateRows = {{
    {"Modo trabalho", "💼"},
    {"Início do dia", "☀️"},
    {"Fim do dia", "🌙"},
}};

// Indexes without a bounds check, so the rows must keep the order of RoutineTemplate.
const TemplateRow& row(RoutineTemplate routineTemplate) {
    return templateRows[static_cast<std::size_t>(routineTemplate)];
}

// Written without a scheme: the address check completes them with https.
constexpr std::string_view calendarAddress = "calendar.google.com";
constexpr std::string_view mailAddress = "mail.google.com";

RoutineStep inBrowser(std::vector<std::string> addresses) {
    return RoutineStep::OpenURLs{std::move(addresses), AppReference{"com.google.Chrome", "Google Chrome"}};
}

// The script passed in is itself the translation key; the step stores the translated text.
RoutineStep exampleCommand(std::string_view script) {
    return RoutineStep::RunCommand{L10n::tr(script), RoutineLimits::defaultCommandTimeoutSeconds};
}

std::vector<RoutineStep> steps(RoutineTemplate routineTemplate) {
    switch (routineTemplate) {
    case RoutineTemplate::workMode:
        return {
            inBrowser({std::string(calendarAddress), std::string(mailAddress)}),
            RoutineStep::OpenApp{AppReference{"com.tinyspeck.slackmacgap", "Slack"}},
            RoutineStep::Wait{2.0},
        };
    case RoutineTemplate::startOfDay:
        return {inBrowser({std::string(calendarAddress)}), exampleCommand(RoutineStrings::morningScript)};
    case RoutineTemplate::endOfDay:
        // Steps run in list order, so here the command comes before the calendar, the reverse of
        // the start of the day.
        return {exampleCommand(RoutineStrings::eveningScript), inBrowser({std::string(calendarAddress)})};
    }
    return {};
}

} // namespace

std::string title(RoutineTemplate routineTemplate) {
    return L10n::tr(row(routineTemplate).title);
}

std::string_view emoji(RoutineTemplate routineTemplate) {
    return row(routineTemplate).emoji;
}

Routine makeRoutine(RoutineTemplate routineTemplate, UuidGenerator& identifiers) {
    // Designated initializers must follow the order in which Routine declares its fields. Each
    // call takes one ID from the generator, so two routines made from the same template remain
    // distinct.
    return Routine{
        .id = identifiers.next(),
        .name = title(routineTemplate),
        .emoji = std::string(emoji(routineTemplate)),
        .steps = steps(routineTemplate),
        .failurePolicy = RoutineFailurePolicy::keepGoing,
    };
}

} // namespace kestrune
