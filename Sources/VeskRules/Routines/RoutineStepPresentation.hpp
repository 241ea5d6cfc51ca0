#pragma once

// The words and symbols with which routine steps are shown in the editor and in run reports, and
// the title of a key's action with the routines at hand. Texts are built in the language in force.

#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/Routines/Routine.hpp"
#include "VeskRules/Routines/RoutineStep.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestrune {

struct RoutineStepPresentation {
    // Names, texts and first lines quoted in a summary are cut to this many characters.
    static constexpr std::size_t summaryQuoteLimit = 40;

    static std::string kindTitle(RoutineStepKind kind);
    static std::string kindTitle(const RoutineStep& step) { return kindTitle(step.kind()); }
    // A system symbol name, never translated.
    static std::string_view symbolName(RoutineStepKind kind);
    static std::string_view symbolName(const RoutineStep& step) { return symbolName(step.kind()); }

    // One line: "Abrir Slack", "Esperar 2.5 s", "Executar “make test”" …
    static std::string summary(const RoutineStep& step);

    // A wait in seconds: a whole number without a decimal point ("5"), else the C locale "%g"
    // form ("2.5", "1.23457").
    static std::string formattedSeconds(double seconds);

    // The first line that holds more than blanks, trimmed of blanks; none when there is none.
    static std::optional<std::string> firstLine(std::string_view text);
};

// The title of a key's action: a routine is named by its display name, or "Rotina removida" when the
// list no longer holds it; every other action has its catalog title.
std::string title(const Action& action, std::span<const Routine> routines);

} // namespace kestrune
