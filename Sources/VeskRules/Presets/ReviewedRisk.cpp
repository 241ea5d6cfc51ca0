/*
 * Turns one key action or routine step into the entry a review shows, or into nothing when its
 * assessment is safe or has no summary sentence. Both entry points assess first and build the
 * entry afterwards, so the helpers can rely on a summary being there. Opening an app takes a path
 * of its own in both cases, because its sentence comes from the app's name as installed here. No
 * entry made here carries an author label.
 */
#include "VeskRules/Presets/ReviewedRisk.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/Catalog/ActionAssessment.hpp"
#include "VeskRules/Catalog/ShortenedText.hpp"
#include "VeskRules/Routines/RoutineRiskReview.hpp"
#include "VeskRules/Routines/RoutineStep.hpp"

namespace kestrune {

namespace {

// The sentence is read from the target before the target is moved into the result.
ReviewedRisk opening(ActionRisk risk, const AppReference& app, const InstalledAppName& installedName) {
    PresetTargetApp target = PresetTargetApp::of(app, installedName);
    std::string sentence = target.openSentence();
    return {risk, std::move(sentence), std::nullopt, std::move(target), std::nullopt};
}

// Visitor over the kinds of step. It holds references to the caller's name lookup and assessment,
// so it must not outlive the call that creates it, and it dereferences the summary without
// checking it.
struct StepReviewer {
    const InstalledAppName& installedName;
    const ActionAssessment& assessment;

    ReviewedRisk plain(std::optional<PresetRiskDetail> detail = std::nullopt) const {
        return {assessment.risk, *assessment.summary, std::move(detail), std::nullopt, std::nullopt};
    }

    std::optional<ReviewedRisk> operator()(const RoutineStep::OpenApp& step) const {
        return opening(assessment.risk, step.app, installedName);
    }
    std::optional<ReviewedRisk> operator()(const RoutineStep::OpenURLs& step) const {
        std::vector<std::string> addresses;
        for (const std::string& address : step.urls) {
            addresses.push_back(text::trimmed(address));
        }
        ReviewedRisk reviewed = plain(PresetRiskDetail::lines(addresses));
        if (step.browser) {
            PresetTargetApp target = PresetTargetApp::of(*step.browser, installedName);
            // The first assessment used the stored app name; this second one supplies the name
            // found here, so sentence and target agree. Only the sentence is replaced, the risk
            // stays as first assessed.
            const ActionAssessment named = RoutineRiskReview::assessment(
                RoutineStep(step), [&](const AppReference&) { return target.shownName(); });
            if (named.summary) {
                reviewed.realAction = *named.summary;
            }
            // Moved last, since the lambda above reads the target by reference.
            reviewed.target = std::move(target);
        }
        return reviewed;
    }
    std::optional<ReviewedRisk> operator()(const RoutineStep::RunShortcut& step) const {
        // Without an ellipsis the sentence already shows the whole name, so a detail would only
        // repeat it.
        if (assessment.summary->find(ellipsis) == std::string::npos) {
            return plain();
        }
        return plain(PresetRiskDetail::of(step.name));
    }
    std::optional<ReviewedRisk> operator()(const RoutineStep::TypeText& step) const {
        return plain(PresetRiskDetail::of(step.text));
    }
    std::optional<ReviewedRisk> operator()(const RoutineStep::RunCommand& step) const {
        return plain(PresetRiskDetail::of(step.script));
    }
    std::optional<ReviewedRisk> operator()(const RoutineStep::Wait&) const { return std::nullopt; }
};

} // namespace

std::optional<ReviewedRisk> RiskReview::of(const Action& action, const InstalledAppName& installedName) {
    // Tested before the assessment, so a routine gives no entry here whatever its risk.
    if (action.kind() == ActionKind::runRoutine) {
        return std::nullopt;
    }
    const ActionAssessment assessment = ActionAssessment::forAction(action);
    if (assessment.risk == ActionRisk::safe || !assessment.summary) {
        return std::nullopt;
    }
    if (const auto* open = action.as<Action::OpenApp>()) {
        return opening(assessment.risk, open->app, installedName);
    }
    return ReviewedRisk{assessment.risk, *assessment.summary,
                        PresetRiskDetail::of(action, *assessment.summary), std::nullopt, std::nullopt};
}

std::optional<ReviewedRisk> RiskReview::of(const RoutineStep& step, const InstalledAppName& installedName) {
    const ActionAssessment assessment = RoutineRiskReview::assessment(step, RoutineRiskReview::storedName);
    if (assessment.risk == ActionRisk::safe || !assessment.summary) {
        return std::nullopt;
    }
    return std::visit(StepReviewer{installedName, assessment}, step.value());
}

} // namespace kestrune
