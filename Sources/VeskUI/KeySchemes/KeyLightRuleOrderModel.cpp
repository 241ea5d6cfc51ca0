/*
 * Turns the stored rule order and the layer in force into chips, and the text of a dropped chip
 * back into a rule. A drag carries the rule's raw value and keyLightRuleDropped parses that same
 * form, so the two must change together.
 */
#include "VeskUI/KeySchemes/KeyLightRuleOrderModel.hpp"

#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"

#include <algorithm>

namespace kestrune {

namespace {

struct KeyLightRuleLook {
    LightRuleKind kind;
    std::string_view symbolName;
    std::string_view title;
};

constexpr KeyLightRuleLook keyLightRuleLooks[] = {
    {LightRuleKind::app, "macwindow", "Por app"},
    {LightRuleKind::schedule, "clock", "Por horário"},
};

// The search result is dereferenced without a check, so a new kind needs its row in the table
// before it is looked up.
const KeyLightRuleLook& keyLightRuleLook(LightRuleKind kind) {
    return *std::ranges::find(keyLightRuleLooks, kind, &KeyLightRuleLook::kind);
}

} // namespace

KeyLightRuleOrderModel KeyLightRuleOrderModel::of(const Configuration& configuration,
                                                  KeyLightLayerKind activeLayer) {
    const std::optional<LightRuleKind> inForce = keyLightRuleInForce(activeLayer);
    KeyLightRuleOrderModel model;
    int index = 0;
    for (LightRuleKind kind : effectiveLightRuleOrder(configuration.keyLightPrecedence)) {
        // With the order schedule, app and the layer appColors, schedule gets index 0 unlit and
        // app index 1 lit. An empty inForce equals no kind, so no chip is lit.
        model.chips.push_back({kind, index++, kind == inForce});
    }
    model.showsReset = !keyLightPrecedenceIsDefault(configuration);
    return model;
}

std::optional<LightRuleKind> keyLightRuleInForce(KeyLightLayerKind activeLayer) {
    switch (activeLayer) {
    case KeyLightLayerKind::appSchedule:
    case KeyLightLayerKind::appColors:
        return LightRuleKind::app;
    case KeyLightLayerKind::selectedSchedule:
        return LightRuleKind::schedule;
    case KeyLightLayerKind::manual:
    case KeyLightLayerKind::profileDefault:
        break;
    }
    return std::nullopt;
}

std::string_view keyLightRuleSymbol(LightRuleKind kind) {
    return keyLightRuleLook(kind).symbolName;
}

std::string_view keyLightRuleTitle(LightRuleKind kind) {
    return keyLightRuleLook(kind).title;
}

std::string_view keyLightRuleDragText(LightRuleKind kind) {
    return rawValue(kind);
}

std::optional<LightRuleKind> keyLightRuleDropped(std::optional<std::string_view> text, LightRuleKind target) {
    if (!text) {
        return std::nullopt;
    }
    const std::optional<LightRuleKind> dropped = fromRaw<LightRuleKind>(*text);
    // An unknown text leaves dropped empty, which also differs from target, so the empty value is
    // returned.
    return dropped == target ? std::nullopt : dropped;
}

} // namespace kestrune
