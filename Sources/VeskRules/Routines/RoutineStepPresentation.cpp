/*
 * Builds the titles, symbols and one-line summaries under which steps are shown. Titles and
 * symbols come from a table indexed by kind, while `summary` visits the payload and picks the
 * stepSummary overload for its type. Those overloads use the helpers formattedSeconds and
 * firstLine, and cut long quotes to the summary limit. The title of an action is looked up in the
 * routines passed in, so a renamed routine shows its new name at the next call.
 */
#include "VeskRules/Routines/RoutineStepPresentation.hpp"

#include "Platform/Text/Text.hpp"
#include "Platform/Text/TextFormat.hpp"
#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskRules/Catalog/ShortenedText.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Safety/TextSafety.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace kestrune {

namespace {

struct StepKindRow {
    std::string_view title; // Portuguese, the translation key
    std::string_view symbolName;
};

// Indexed by RoutineStepKind.
constexpr std::array<StepKindRow, enumCount<RoutineStepKind>> stepKindRows = {{
    {"Abrir app", "app.badge"},
    {"Abrir endereços", "globe"},
    {"Rodar Atalho", "square.2.layers.3d"},
    {"Digitar texto", "text.cursor"},
    {"Esperar", "hourglass"},
    {"Executar comando", "terminal"},
}};

// The enum value is the index without a bounds check, so the rows must stay in the order of
// RoutineStepKind and the kind must be one of its values.
const StepKindRow& row(RoutineStepKind kind) {
    return stepKindRows[static_cast<std::size_t>(kind)];
}

// The tab is named separately because Unicode classes it as a control character, not a space
// separator. A no-break space does count as blank.
bool isBlank(char32_t scalar) {
    return scalar == U'\t' || text::generalCategory(scalar) == text::GeneralCategory::spaceSeparator;
}

// The line without the blanks at its ends.
std::string_view trimmedOfBlanks(std::string_view line) {
    // Start and end begin crossed over, so a line without any non-blank character leaves start at
    // or past end and gives an empty view. For "  ls " they finish at 2 and 4, which yields "ls";
    // blanks between words are kept.
    std::size_t start = line.size();
    std::size_t end = 0;
    for (auto it = text::codePoints(line).begin(); it != std::default_sentinel; ++it) {
        if (!isBlank(*it)) {
            start = std::min(start, it.offset());
            end = it.endOffset();
        }
    }
    return start < end ? line.substr(start, end - start) : std::string_view{};
}

std::string stepSummary(const RoutineStep::OpenApp& step) {
    return L10n::tr("Abrir %@", step.app.name);
}

std::string stepSummary(const RoutineStep::OpenURLs& step) {
    if (step.urls.empty()) {
        return L10n::tr("Nenhum endereço");
    }
    if (step.browser) {
        return L10n::tr("Abrir endereços (%d) em %@", step.urls.size(), step.browser->name);
    }
    return L10n::tr("Abrir endereços (%d)", step.urls.size());
}

std::string stepSummary(const RoutineStep::RunShortcut& step) {
    return L10n::tr("Atalho “%@”", shortened(step.name, RoutineStepPresentation::summaryQuoteLimit));
}

std::string stepSummary(const RoutineStep::TypeText& step) {
    if (step.text.empty()) {
        return L10n::tr("Texto vazio");
    }
    return L10n::tr("Inserir “%@”", shortened(TextSafety::visibleForm(step.text),
                                              RoutineStepPresentation::summaryQuoteLimit));
}

std::string stepSummary(const RoutineStep::Wait& step) {
    return L10n::tr("Esperar %@ s", RoutineStepPresentation::formattedSeconds(step.seconds));
}

std::string stepSummary(const RoutineStep::RunCommand& step) {
    // Blank lines at the top of a script are passed over, and a script holding nothing else is
    // shown as empty.
    const std::optional<std::string> line = RoutineStepPresentation::firstLine(step.script);
    if (!line) {
        return L10n::tr("Comando vazio");
    }
    return L10n::tr("Executar “%@”", shortened(*line, RoutineStepPresentation::summaryQuoteLimit));
}

} // namespace

std::string RoutineStepPresentation::kindTitle(RoutineStepKind kind) {
    return L10n::tr(row(kind).title);
}

std::string_view RoutineStepPresentation::symbolName(RoutineStepKind kind) {
    return row(kind).symbolName;
}

std::string RoutineStepPresentation::summary(const RoutineStep& step) {
    // The generic lambda leaves the choice to overload resolution, so a new payload type without a
    // stepSummary overload fails to compile.
    return std::visit([](const auto& value) { return stepSummary(value); }, step.value());
}

std::string RoutineStepPresentation::formattedSeconds(double seconds) {
    // Infinity equals its own truncation, so it needs the explicit test to stay out of the
    // whole-number branch.
    if (!std::isfinite(seconds) || seconds != std::trunc(seconds)) {
        return formatNumberG(seconds);
    }
    // Every digit of a whole number, as an integer is written; adding 0.0 turns -0 into 0.
    std::array<char, 320> digits{};
    // The largest double has 309 digits before the point; with a sign it still fits into the 320
    // characters, so `error` needs no check.
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), seconds + 0.0,
                                            std::chars_format::fixed, 0);
    return std::string(digits.data(), end);
}

std::optional<std::string> RoutineStepPresentation::firstLine(std::string_view text) {
    std::size_t lineStart = 0;
    // Captures lineStart by reference, so each call sees the start of the current line as the loop
    // below moves it on.
    const auto lineEnds = [&](std::size_t end) -> std::optional<std::string> {
        const std::string_view line = trimmedOfBlanks(text.substr(lineStart, end - lineStart));
        if (line.empty()) {
            return std::nullopt;
        }
        return std::string(line);
    };
    for (auto it = text::codePoints(text).begin(); it != std::default_sentinel; ++it) {
        if (text::isLineBreak(*it)) {
            if (auto line = lineEnds(it.offset())) {
                return line;
            }
            // The next line begins after the break itself. For "\n  make test\nls" the first line
            // is empty and skipped, and the second returns "make test".
            lineStart = it.endOffset();
        }
    }
    // The last line has no break to end it, so it is tried here; this also covers a text without
    // breaks and an empty text.
    return lineEnds(text.size());
}

std::string title(const Action& action, std::span<const Routine> routines) {
    const auto* run = action.as<Action::RunRoutine>();
    if (run == nullptr) {
        // Calls the one-argument overload, not this function again.
        return title(action);
    }
    const auto found = std::ranges::find(routines, run->routineID, &Routine::id);
    // An action stores just the routine's ID, so it can outlast the routine it points to.
    return found == routines.end() ? L10n::tr("Rotina removida") : found->displayName();
}

} // namespace kestrune
