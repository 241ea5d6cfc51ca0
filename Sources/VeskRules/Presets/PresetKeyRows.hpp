#pragma once

// What a preset does key by key, as its detail page lists it. A built-in preset is trusted: its
// declared app names and its labels name the function. An own or imported one is not: an app it
// opens is named as installed (else by its identifier), and its labels only stand beside the real
// function as the author's.

#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/Catalog/ActionRisk.hpp"
#include "VeskRules/KeyControl.hpp"
#include "VeskRules/Presets/PresetReview.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrune {

struct PresetDocument;

struct PresetKeyRow {
    KeyControl control = KeyControl::f1;
    std::optional<Action> action; // none when the preset only colours the key
    std::string actionText;       // the function's name; empty without action
    std::string symbolName;
    ActionRisk risk = ActionRisk::safe;
    // A trusted key combination's label, shown as the function's name above the combination.
    std::optional<std::string> functionTitle;
    // The label shown as the author's, when it says more than the function's name.
    std::optional<std::string> authorLabel;

    std::string_view id() const { return rawValue(control); }

    bool operator==(const PresetKeyRow&) const = default;
};

// One row per key with an action or a colour, in control order; labels in the language in force.
std::vector<PresetKeyRow> keyRows(const PresetDocument& document, const InstalledAppName& installedName,
                                  bool trustsDeclaredNames);

} // namespace kestrune
