/*
 * Matches the drawn keys of a layout with the board's light keys and measures where each one sits.
 * The constructor walks the layout's rows beside the board's light rows and fills three tables in
 * the same step: key by placement id, key by placement index and point by key. A key found in
 * either of the first two therefore has a point. The standard layout's geometry is shared; other
 * layouts get their own.
 */
#include "VeskUI/Lights/Simulation/SimulationGeometry.hpp"

#include "VeskUI/Design/KeyboardLayout.hpp"

#include <algorithm>
#include <cmath>
#include <ranges>

namespace kestrune {

namespace {

// The column of a fraction of the width, for a degenerate layout too.
int gridColumn(double fraction) {
    // A centre at half the width gives 7.5, so column 7; a fraction of 1 gives 15 and is clamped
    // to 14. A zero width makes the fraction infinite or not a number, which must not reach the
    // integer cast, so it falls to column 0.
    const double column = fraction * SimulationGeometry::gridColumns;
    return std::isfinite(column)
               ? static_cast<int>(std::clamp(column, 0.0, double(SimulationGeometry::gridColumns - 1)))
               : 0;
}

} // namespace

SimulationGeometry::SimulationGeometry(const KeyboardLayout& layout) {
    const LightKeyRows& lightRows = lightKeyLayoutRows();
    const std::vector<KeyPlacement>& placements = layout.placements();
    placementLights_.resize(placements.size());
    const double width = layout.width();
    const double height = layout.height();

    std::size_t placement = 0;
    int pathStart = 0;
    const std::size_t rowCount = std::min(layout.rows().size(), lightRows.size());
    for (std::size_t row = 0; row < rowCount; ++row) {
        const std::span<const LightKey> lights = lightRows[row];
        const int lightCount = static_cast<int>(lights.size());
        int position = 0;
        for (const KeyboardRowItem& item : layout.rows()[row].items) {
            // Gaps have no entry among the placements, so they are passed over before the
            // placement counter moves.
            if (item.kind() == KeyboardRowItem::Kind::gap) {
                continue;
            }
            const KeyPlacement& key = placements[placement];
            // The counter advances for the knob and surplus keys too, or later keys would be
            // paired with the wrong placement. Only `position`, which counts lights, stays put for
            // them.
            const std::size_t placementIndex = placement++;
            if (key.spec.role.kind() == KeyRole::Kind::knob || position >= lightCount) {
                continue;
            }
            const LightKey light = lights[static_cast<std::size_t>(position)];
            const double centreX = key.frame.x + key.frame.width / 2;
            const double centreY = key.frame.y + key.frame.height / 2;
            const bool rightwards = row % 2 == 0;
            lightKeys_.emplace(key.id, light);
            placementLights_[placementIndex] = light;
            // Odd rows count backwards to make the path serpentine: with 15 lights before it, a
            // 14-light odd row gives its leftmost key 15 + 13 = 28 and its rightmost 15.
            points_[static_cast<std::size_t>(light)] = SimulatedKeyPoint{
                .row = static_cast<int>(row),
                .index = position,
                .x = centreX / width,
                .y = centreY / height,
                .dx = centreX - width / 2,
                .dy = centreY - height / 2,
                .sequence = pathStart + (rightwards ? position : lightCount - 1 - position),
                .column = gridColumn(centreX / width),
            };
            ++position;
        }
        // Adds the board's full row length even if the layout shows fewer keys, so a key's place
        // on the path doesn't depend on how many are drawn.
        pathStart += lightCount;
    }
}

const SimulationGeometry& SimulationGeometry::r38() {
    static const SimulationGeometry geometry(KeyboardLayout::r38());
    return geometry;
}

std::shared_ptr<const SimulationGeometry> SimulationGeometry::forLayout(const KeyboardLayout& layout) {
    const auto placementID = [](const KeyPlacement& placement) -> const std::string& { return placement.id; };
    // Only ids and their order are compared; a layout with the same ids but other frames gets the
    // standard geometry.
    if (std::ranges::equal(layout.placements(), KeyboardLayout::r38().placements(), {}, placementID,
                           placementID)) {
        // Shared without ownership: the standard geometry lives as long as the program.
        return std::shared_ptr<const SimulationGeometry>(std::shared_ptr<const SimulationGeometry>{}, &r38());
    }
    return std::make_shared<const SimulationGeometry>(layout);
}

} // namespace kestrune
