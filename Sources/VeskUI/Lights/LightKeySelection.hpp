#pragma once

// The keys picked on the drawn keyboard for painting. It holds the ids of the drawing's key
// placements, not board keys, because it follows what the user clicked; it becomes board keys only
// when it is painted or counted. Any id is accepted: one without a light (the knob's "knob") stays
// in the set, and every mapping to board keys passes over it.

#include "VeskRules/KeyLights/LightKey.hpp"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

class KeyboardLayout;

struct LightKeySelection {
    std::set<std::string, std::less<>> ids;

    static LightKeySelection empty() { return {}; }
    // Every placement of the layout that shows a light.
    static LightKeySelection all(const KeyboardLayout& layout);

    // The selection after a click on a placement: extending toggles it; a plain click selects it
    // alone, or nothing when it already was the only selected one.
    LightKeySelection clicking(std::string_view id, bool extending) const;

    // The board keys of the selected placements of the layout, in board order, each once.
    std::vector<LightKey> lightKeys(const KeyboardLayout& layout) const;

    bool operator==(const LightKeySelection&) const = default;
};

} // namespace kestrune
