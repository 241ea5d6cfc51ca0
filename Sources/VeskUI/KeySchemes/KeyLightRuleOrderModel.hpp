#pragma once

// What the rule order strip shows: the two automatic rules in the order they win, the one whose
// colours are in force lit, whether the stored order can go back to the default, and which dropped
// texts move a rule.

#include "VeskRules/KeyLights/KeyLightExplanation.hpp"
#include "VeskRules/KeyLights/LightRuleKind.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace kestrune {

struct Configuration;

struct KeyLightRuleOrderModel {
    struct Chip {
        LightRuleKind kind = LightRuleKind::app;
        int index = 0; // its place in the effective order
        bool isLit = false;

        bool operator==(const Chip&) const = default;
    };

    // In the effective order: a stored order that is not both kinds once shows the default.
    std::vector<Chip> chips;
    // The stored order is not exactly the default one.
    bool showsReset = false;

    static KeyLightRuleOrderModel of(const Configuration& configuration, KeyLightLayerKind activeLayer);

    bool canGivePriority(const Chip& chip) const { return chip.index > 0; }
    bool canLowerPriority(const Chip& chip) const {
        return static_cast<std::size_t>(chip.index) + 1 < chips.size();
    }

    bool operator==(const KeyLightRuleOrderModel&) const = default;
};

// The rule whose colours the keys show, for the layer in force; none for a forced scheme or the
// profile's own colours.
std::optional<LightRuleKind> keyLightRuleInForce(KeyLightLayerKind activeLayer);

// How a rule is drawn and spoken: its symbol and its title (a translation key).
std::string_view keyLightRuleSymbol(LightRuleKind kind);
std::string_view keyLightRuleTitle(LightRuleKind kind);

// A dragged chip carries its rule's name as plain text.
std::string_view keyLightRuleDragText(LightRuleKind kind);
// The rule that a drop onto the chip of `target` moves to its place: the dropped text must name a
// rule exactly, and not `target` itself. Drops come from anywhere, so anything else is refused.
std::optional<LightRuleKind> keyLightRuleDropped(std::optional<std::string_view> text, LightRuleKind target);

} // namespace kestrune
