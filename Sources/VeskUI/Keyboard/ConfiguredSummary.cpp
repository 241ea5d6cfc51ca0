#include "VeskUI/Keyboard/ConfiguredSummary.hpp"

#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskRules/L10n.hpp"

namespace kestrune {

namespace {

// A key keeping the keyboard's own function shows nothing unless it has a colour, or the shown
// profile sets it back to that function against all apps.
bool isConfigured(const KeyPresentation& key) {
    if (key.color) {
        return true;
    }
    switch (key.origin) {
    case ControlOrigin::keyboardDefault:
        return false;
    case ControlOrigin::global:
    case ControlOrigin::inheritedFromGlobal:
        return key.action.kind() != ActionKind::original;
    case ControlOrigin::overridden:
        break;
    }
    return true;
}

void appendIfConfigured(std::vector<ConfiguredControl>& rows, const KeyPresentation& key) {
    if (isConfigured(key)) {
        rows.push_back({ControlID::key(key.control), L10n::tr(label(key.control)), key.actionTitle(),
                        std::string(symbolName(key.action)), key.action, key.origin, key.color});
    }
}

} // namespace

std::vector<ConfiguredControl> ConfiguredSummary::controls(const ControlPresentations& presentations) {
    std::vector<ConfiguredControl> rows;
    for (const KeyControl control : boardKeys()) {
        appendIfConfigured(rows, presentations.key(control));
    }
    const KnobPresentation& knob = presentations.knob;
    if (knob.rotation) {
        const KnobFunction function =
            knob.currentMode ? knob.currentMode->function : KnobFunction::of(KnobFunctionKind::volume);
        rows.push_back({ControlID::knobRotation(), L10n::tr(label(KeyControl::knobPress)),
                        knob.functionTitle(), std::string(function.symbolName()), std::nullopt, knob.origin,
                        std::nullopt});
    }
    const KeyPresentation& press = presentations.key(KeyControl::knobPress);
    // Stepping through modes changes nothing while the turn has no cycle of two modes or more: the
    // press is not shown as doing it.
    const bool stepsModes = knob.rotation && knob.rotation->cycles() && knob.rotation->modes().size() > 1;
    if (press.action.kind() != ActionKind::knobNextMode || stepsModes || press.color) {
        appendIfConfigured(rows, press);
    }
    return rows;
}

} // namespace kestrune
