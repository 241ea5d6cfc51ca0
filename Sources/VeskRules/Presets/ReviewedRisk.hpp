#pragma once

// One risky thing as a review sheet shows it: how risky, what it really does, the full text behind
// that sentence, the app it opens as named here, and the label its author gave it. The preset
// review turns each of its lines into one; the review of a configuration builds one per risky key
// action and routine step.

#include "VeskRules/Catalog/ActionRisk.hpp"
#include "VeskRules/Presets/PresetReview.hpp"
#include "VeskRules/Presets/PresetRisk.hpp"

#include <optional>
#include <string>

namespace kestrune {

class Action;
class RoutineStep;

struct ReviewedRisk {
    ActionRisk risk = ActionRisk::safe; // never `safe` in what RiskReview gives
    std::string realAction;             // in the language in force
    std::optional<PresetRiskDetail> detail;
    std::optional<PresetTargetApp> target;
    std::optional<std::string> authorLabel; // only a preset's keys have one

    bool operator==(const ReviewedRisk&) const = default;
};

struct RiskReview {
    // None for a safe action and for a routine, which is reviewed step by step.
    static std::optional<ReviewedRisk> of(const Action& action, const InstalledAppName& installedName);
    // None for a safe step.
    static std::optional<ReviewedRisk> of(const RoutineStep& step, const InstalledAppName& installedName);
};

} // namespace kestrune
