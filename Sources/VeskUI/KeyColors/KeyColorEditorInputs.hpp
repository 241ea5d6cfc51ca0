#pragma once

// What the owner of the key colour editor hands it at every render: the title, the colour in
// force, whether removing is possible, a colour taken from an app's icon and the notes. For a key of
// the selected profile the key colour picker makes them from the configuration.

#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/KeyControl.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// A symbol id and a translated sentence.
struct KeyColorNote {
    std::string symbol;
    std::string text;

    bool operator==(const KeyColorNote&) const = default;
};

struct KeyColorEditorInputs {
    std::string title;                  // translated
    std::optional<KeyColor> shownColor; // none when nothing has a colour
    bool canRemove = false;
    std::optional<KeyColor> appColor; // offers its own row when present
    std::vector<KeyColorNote> notes;

    // One key of the selected profile: its own colour, else the one it inherits from all apps; only
    // its own can be removed. Texts in the language in force.
    static KeyColorEditorInputs picking(const Configuration& configuration, const Profile& selected,
                                        KeyControl control, std::string_view controlName,
                                        std::optional<KeyColor> appColor);

    bool operator==(const KeyColorEditorInputs&) const = default;
};

} // namespace kestrune
