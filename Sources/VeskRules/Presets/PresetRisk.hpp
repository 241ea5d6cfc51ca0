#pragma once

// The places of a preset that do more than press keys (they open, type, dictate, run, send the
// selection or press a combination that changes the state of the computer), each with the sentence
// that says what it really does, and the copy of a preset without them.

#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/Catalog/ActionRisk.hpp"
#include "VeskRules/KeyControl.hpp"
#include "VeskRules/Knob/KnobFunction.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrune {

struct PresetDocument;

// The full text behind a sentence that shortens or quotes it, as shown for review.
struct PresetRiskDetail {
    std::string text; // invisible characters made visible, doubtful spaces shown as "·"
    std::size_t characterCount = 0;
    std::size_t lineBreakCount = 0; // LF, CR and CR LF, each once

    static PresetRiskDetail of(std::string_view text);
    // The texts one per line; the joining line feeds are not counted.
    static PresetRiskDetail lines(std::span<const std::string> texts);
    // The detail a key action's item carries: always for a typed text; for a path, a Shortcut's
    // name or an address only when the summary shortens it with "…".
    static std::optional<PresetRiskDetail> of(const Action& action, std::string_view summary);

    bool operator==(const PresetRiskDetail&) const = default;
};

struct PresetRiskItem {
    // A key, or the position of a knob mode.
    using Place = std::variant<KeyControl, std::size_t>;

    Place place;
    std::optional<Action> action;             // for a key
    std::optional<KnobFunction> knobFunction; // for a knob mode
    ActionRisk risk = ActionRisk::safe;       // never `safe`
    std::string summary;                      // in the language in force
    std::optional<PresetRiskDetail> detail;   // never for a knob mode

    // "f3", or "knob-1".
    std::string id() const;
    std::optional<KeyControl> control() const;
    // "F3", "Del", …; a knob mode is "Knob" in the language in force.
    std::string placeLabel() const;

    bool operator==(const PresetRiskItem&) const = default;
};

struct PresetRiskSummary {
    // The keys in control order, then the knob modes in mode order.
    std::vector<PresetRiskItem> items;

    static PresetRiskSummary of(const PresetDocument& document);

    bool isEmpty() const { return items.empty(); }
    // The most serious risk (a refused address ranks just above `safe`); `safe` when empty.
    ActionRisk highest() const;
    // Some item types, sends, changes the system, runs code or is refused.
    bool hasHighRisk() const;

    bool operator==(const PresetRiskSummary&) const = default;
};

// The copy without the keys and knob modes that are not safe; a knob left without modes goes, and
// one left with a single mode no longer cycles. Labels and colours stay.
PresetDocument removingRiskyActions(const PresetDocument& document);

} // namespace kestrune
