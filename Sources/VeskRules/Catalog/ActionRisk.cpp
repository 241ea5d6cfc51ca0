#include "VeskRules/Catalog/ActionRisk.hpp"

#include <array>

namespace kestrune {

namespace {

// Indexed by case: safe, opensExternal, typesText, sendsSelection, system, runsCode, blocked.
constexpr std::array<int, enumCount<ActionRisk>> severities = {0, 2, 3, 4, 5, 6, 1};

} // namespace

int severity(ActionRisk risk) {
    return severities[static_cast<std::size_t>(risk)];
}

std::optional<ActionRisk> highestRisk(std::span<const ActionRisk> risks) {
    std::optional<ActionRisk> highest;
    for (ActionRisk risk : risks) {
        if (!highest || severity(risk) > severity(*highest)) {
            highest = risk;
        }
    }
    return highest;
}

} // namespace kestrune
