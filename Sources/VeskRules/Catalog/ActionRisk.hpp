#pragma once

#include "Platform/Values/EnumTable.hpp"

#include <optional>
#include <span>

namespace kestrune {

// How much attention an action deserves before it is used. The declaration order is the stored
// order, not a severity order: see `severity`.
KESTRUNE_ENUM(ActionRisk, safe, opensExternal, typesText, sendsSelection, system, runsCode, blocked);

// Every level but `safe` is worth a second look; a refused address too, since nothing will open.
constexpr bool needsReview(ActionRisk risk) {
    return risk != ActionRisk::safe;
}

// The rank used to pick the highest of several levels. A refused address does nothing, so it ranks
// just above `safe` and below every level that acts.
int severity(ActionRisk risk);

// The level of highest severity; of equal levels the first. None for an empty list.
std::optional<ActionRisk> highestRisk(std::span<const ActionRisk> risks);

} // namespace kestrune
