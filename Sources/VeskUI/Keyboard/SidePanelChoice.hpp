#pragma once

#include "Platform/Values/Uuid.hpp"
#include "VeskRules/ControlID.hpp"

#include <optional>
#include <string>

namespace kestrune {

// What the panel shows for a selection, and the identity of that content: the edited profile's
// identifier, "-", then the control's identifier or "none".
struct SidePanelChoice {
    enum class Content { overview, knobRotate, knobPress, key };

    Content content = Content::overview;
    std::optional<KeyControl> key; // for `key`
    std::string contentID;

    static SidePanelChoice of(const Uuid& profileID, const std::optional<ControlID>& selection);

    bool operator==(const SidePanelChoice&) const = default;
};

} // namespace kestrune
