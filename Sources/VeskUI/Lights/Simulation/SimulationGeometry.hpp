#pragma once

// Where every light key sits on a drawn keyboard, as the effect formulas see it, and which key
// placement of the drawing shows which board light. The standard layout's geometry is built once;
// any other layout is measured when asked for.

#include "VeskRules/KeyLights/LightKey.hpp"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

class KeyboardLayout;

struct SimulatedKeyPoint {
    int row = 0;   // layout row, 0 at the top
    int index = 0; // among the light keys of its row, 0 at the left
    double x = 0;  // the key's centre over the layout's width, 0 to 1
    double y = 0;  // and over its height
    double dx = 0; // the centre minus the layout's centre, in key units (negative left of it)
    double dy = 0; // (negative above it)
    // Along a serpentine path through every light key: even rows left to right, odd rows back.
    int sequence = 0;
    int column = 0; // on a grid of 15 columns, 0 to 14

    bool operator==(const SimulatedKeyPoint&) const = default;
};

// The board light under each placement of a drawing that has one, by placement id.
using PlacementLights = std::map<std::string, LightKey, std::less<>>;

class SimulationGeometry {
public:
    // The board's light keys.
    static constexpr int keyCount = static_cast<int>(enumCount<LightKey>);
    static constexpr int gridColumns = 15;

    explicit SimulationGeometry(const KeyboardLayout& layout);

    // The geometry of the standard layout, built on first use.
    static const SimulationGeometry& r38();
    // The standard geometry itself (shared, not copied) when the layout's placement ids are the
    // standard layout's in order, else a geometry of the layout's own.
    static std::shared_ptr<const SimulationGeometry> forLayout(const KeyboardLayout& layout);

    // Gaps, the knob and keys past the end of their light row have no entry.
    const PlacementLights& lightKeys() const { return lightKeys_; }
    // The point of a board key, none for a key the layout does not show.
    const std::optional<SimulatedKeyPoint>& point(LightKey key) const {
        return points_[static_cast<std::size_t>(key)];
    }
    // By placement index in the layout's order: the light key there, if any. A frame walks this
    // instead of looking ids up.
    const std::vector<std::optional<LightKey>>& placementLights() const { return placementLights_; }

private:
    PlacementLights lightKeys_;
    std::array<std::optional<SimulatedKeyPoint>, enumCount<LightKey>> points_{};
    std::vector<std::optional<LightKey>> placementLights_;
};

} // namespace kestrune
