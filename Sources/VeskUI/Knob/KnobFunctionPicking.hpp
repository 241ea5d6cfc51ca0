#pragma once

// What the knob-function picker lists for a search and for the cycle a new mode would join: the
// groups' functions that match and are not in the cycle yet, then the user's own key pair.

#include "VeskRules/Knob/KnobFunctionGroup.hpp"
#include "VeskRules/Knob/KnobRotation.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

struct KnobPickerSection {
    std::optional<KnobFunctionGroup> group; // none: the custom section
    std::vector<KnobFunction> functions;    // never empty

    // The group's stored name, or "custom".
    std::string id() const;

    bool operator==(const KnobPickerSection&) const = default;
};

struct KnobFunctionPicking {
    // The custom section's one function: a pair of two empty key combinations, which the mode's
    // settings then record.
    static KnobFunction customPair();

    // The functions whose terms hold every word of the query, group by group (within a group the
    // titles that start with the first word come first). With a rotation, only the kinds it has
    // no mode of yet (custom pairs always), and nothing once it has as many modes as a cycle may.
    static std::vector<KnobPickerSection> sections(std::string_view query,
                                                   const std::optional<KnobRotation>& joining = std::nullopt);
};

} // namespace kestrune
