/*
 * Rates what a step or a routine may do and puts it into a sentence. A step is visited by
 * StepAssessor, which answers with a level and, where there is something to tell, a summary; steps
 * that open addresses go through assessmentOfAddresses. The routine functions build on the step
 * ones: risk folds the levels with `higher`, while riskLines gathers the sentences that
 * riskSummary shortens and joins. No state is kept between calls.
 */
#include "VeskRules/Routines/RoutineRiskReview.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/Catalog/ShortenedText.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Safety/TextSafety.hpp"
#include "VeskRules/Safety/URLSafety.hpp"

namespace kestrune {

namespace {

// Compares by severity rather than by the enum's own order; on a tie the running level stays.
ActionRisk higher(ActionRisk running, ActionRisk next) {
    return severity(next) > severity(running) ? next : running;
}

// The parts joined with `separator`.
std::string joined(std::span<const std::string> parts, std::string_view separator) {
    std::string text;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        if (index > 0) {
            text += separator;
        }
        text += parts[index];
    }
    return text;
}

// The first `shown` parts, then "e mais N" for the rest.
std::vector<std::string> limitedList(std::vector<std::string> parts, std::size_t shown) {
    // The closing entry comes on top of the shown ones: 5 parts with `shown` 3 become the first
    // three and "e mais 2", four entries in all. A list of exactly `shown` parts stays as it is.
    if (parts.size() > shown) {
        const std::size_t more = parts.size() - shown;
        parts.resize(shown);
        parts.push_back(L10n::tr("e mais %d", more));
    }
    return parts;
}

struct StepAssessor {
    // Borrowed, so an assessor must not outlive the visit it is built for. Callers that pass
    // storedName create a temporary std::function, which lives until the end of their full
    // expression.
    const BrowserNaming& browserNamed;

    ActionAssessment operator()(const RoutineStep::OpenApp& step) const {
        return {ActionRisk::opensExternal, L10n::tr("Abre o app %@", step.app.name)};
    }
    ActionAssessment operator()(const RoutineStep::OpenURLs& step) const {
        return RoutineRiskReview::assessmentOfAddresses(step.urls, step.browser, browserNamed);
    }
    ActionAssessment operator()(const RoutineStep::RunShortcut& step) const {
        return {ActionRisk::runsCode,
                L10n::tr("Executa o Atalho “%@”", shortened(step.name, RoutineRiskReview::nameLimit))};
    }
    ActionAssessment operator()(const RoutineStep::TypeText& step) const {
        // Nothing would be typed. Unlike a script, the text is not trimmed first, so one made of
        // blanks is still rated as typing.
        if (step.text.empty()) {
            return ActionAssessment::safe();
        }
        return {ActionRisk::typesText,
                L10n::tr("Digita o texto “%@”",
                         shortened(TextSafety::visibleForm(step.text), RoutineRiskReview::nameLimit))};
    }
    ActionAssessment operator()(const RoutineStep::Wait&) const { return ActionAssessment::safe(); }
    ActionAssessment operator()(const RoutineStep::RunCommand& step) const {
        // A script of nothing but white space counts as no command.
        if (text::trimmed(step.script).empty()) {
            return ActionAssessment::safe();
        }
        // The whole script, so that a leading line break shows as its mark.
        return {ActionRisk::runsCode,
                L10n::tr("Executa o comando “%@”",
                         shortened(TextSafety::visibleForm(step.script), RoutineRiskReview::scriptLimit))};
    }
};

} // namespace

ActionAssessment RoutineRiskReview::assessment(const RoutineStep& step, const BrowserNaming& browserNamed) {
    return std::visit(StepAssessor{browserNamed}, step.value());
}

ActionRisk RoutineRiskReview::risk(const RoutineStep& step) {
    return assessment(step, storedName).risk;
}

std::optional<std::string> RoutineRiskReview::riskSummary(const RoutineStep& step) {
    return assessment(step, storedName).summary;
}

ActionAssessment RoutineRiskReview::assessmentOfAddresses(std::span<const std::string> addresses,
                                                          const std::optional<AppReference>& browser,
                                                          const BrowserNaming& browserNamed) {
    ActionRisk running = ActionRisk::safe;
    std::vector<std::string> shown;
    for (const std::string& address : addresses) {
        const ActionRisk level = ActionAssessment::forAddress(address).risk;
        // Returns at once, dropping what was gathered so far. Folding this level in with `higher`
        // would not do, because a refused address ranks below the levels that act and would vanish
        // behind an ordinary address in the same step.
        if (level == ActionRisk::blocked) {
            return {ActionRisk::blocked,
                    L10n::tr("Tenta abrir o endereço %@, que é recusado: o passo falha e nada é aberto",
                             shortened(text::trimmed(address), refusedAddressLimit))};
        }
        running = higher(running, level);
        // The level counts even if the address does not resolve; the list takes the resolved text,
        // so it shows the completed address and not what was typed.
        if (level != ActionRisk::safe) {
            if (const auto resolved = URLSafety::resolve(address)) {
                shown.push_back(shortened(resolved->text(), nameLimit));
            }
        }
    }
    // An empty address list ends here too, since the level never left `safe`.
    if (running == ActionRisk::safe || shown.empty()) {
        return ActionAssessment::safe();
    }
    // Shortened before joining, so that "e mais N" becomes the last item of the list. `shown` is
    // moved from and must not be read after this line.
    const std::string list = joined(limitedList(std::move(shown), listedAddresses), ", ");
    if (browser) {
        return {running, L10n::tr("Abre os endereços %@ em %@", list, browserNamed(*browser))};
    }
    return {running, L10n::tr("Abre os endereços %@", list)};
}

ActionRisk RoutineRiskReview::risk(const Routine& routine) {
    ActionRisk highest = ActionRisk::safe;
    // A routine with a refused address and a command is rated by the command, as the refusal ranks
    // lower.
    for (const RoutineStep& step : routine.steps) {
        highest = higher(highest, risk(step));
    }
    return highest;
}

std::vector<std::string> RoutineRiskReview::riskLines(const Routine& routine) {
    std::vector<std::string> lines;
    for (const RoutineStep& step : routine.steps) {
        ActionAssessment rated = assessment(step, storedName);
        // A blocked step passes this test, so its refusal is listed along with the steps that act.
        if (rated.risk != ActionRisk::safe && rated.summary) {
            lines.push_back(std::move(*rated.summary));
        }
    }
    return lines;
}

std::optional<std::string> RoutineRiskReview::riskSummary(const Routine& routine) {
    const std::vector<std::string> lines = riskLines(routine);
    if (lines.empty()) {
        return std::nullopt;
    }
    // With 8 risky steps the text holds six sentences and then "e mais 2", parted by semicolons
    // because the sentences may contain commas themselves.
    return L10n::tr("Roda a rotina “%@”: %@", routine.displayName(),
                    joined(limitedList(lines, listedSteps), "; "));
}

} // namespace kestrune
