/*
 * Keeps the picked key placements as a set of ids and converts them to board keys through the
 * light map of the layout's SimulationGeometry. A click returns a new selection and leaves the old
 * one as it was.
 */
#include "VeskUI/Lights/LightKeySelection.hpp"

#include "VeskUI/Design/KeyboardLayout.hpp"
#include "VeskUI/Lights/Simulation/SimulationGeometry.hpp"

namespace kestrune {

LightKeySelection LightKeySelection::clicking(std::string_view id, bool extending) const {
    if (extending) {
        LightKeySelection toggled = *this;
        // The set compares with std::less<>, so the string_view is looked up directly and a
        // std::string is built only for an insert.
        if (const auto found = toggled.ids.find(id); found != toggled.ids.end()) {
            toggled.ids.erase(found);
        } else {
            toggled.ids.emplace(id);
        }
        return toggled;
    }
    // With "a" and "b" selected, a plain click on "a" leaves only "a"; a second one empties the
    // selection.
    if (ids.size() == 1 && ids.contains(id)) {
        return empty();
    }
    return LightKeySelection{{std::string(id)}};
}

LightKeySelection LightKeySelection::all(const KeyboardLayout& layout) {
    const auto geometry = SimulationGeometry::forLayout(layout);
    const PlacementLights& lights = geometry->lightKeys();
    LightKeySelection selection;
    for (const KeyPlacement& placement : layout.placements()) {
        if (lights.contains(placement.id)) {
            selection.ids.insert(placement.id);
        }
    }
    return selection;
}

std::vector<LightKey> LightKeySelection::lightKeys(const KeyboardLayout& layout) const {
    const auto geometry = SimulationGeometry::forLayout(layout);
    const PlacementLights& lights = geometry->lightKeys();
    std::set<LightKey> selected;
    for (const std::string& id : ids) {
        if (const auto found = lights.find(id); found != lights.end()) {
            selected.insert(found->second);
        }
    }
    // The enumeration is in board order, so the set already is.
    return {selected.begin(), selected.end()};
}

} // namespace kestrune
