#include "VeskUI/Lights/LightKeySelection.hpp"

namespace kestrune {

LightKeySelection LightKeySelection::clicking(std::string_view id, bool extending) const {
    if (extending) {
        LightKeySelection toggled = *this;
        if (const auto found = toggled.ids.find(id); found != toggled.ids.end()) {
            toggled.ids.erase(found);
        } else {
            toggled.ids.emplace(id);
        }
        return toggled;
    }
    if (ids.size() == 1 && ids.contains(id)) {
        return empty();
    }
    return LightKeySelection{{std::string(id)}};
}

std::vector<LightKey> LightKeySelection::lightKeys(const PlacementLights& lights) const {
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
