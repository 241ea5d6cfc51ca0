/*
 * Gathers a preset's declarations into maps and lists, noting errors as sentences instead of
 * stopping. Single keys, table rows and extra colours end in the same per-control maps, where a
 * later entry replaces an earlier one. Checks run before the matching store, because once the new
 * value is in, a repeated declaration could no longer be told from a first one.
 */
#include "VeskPresets/PresetBuilder.hpp"

namespace kestrune {

// `what` follows the control's label directly, so it brings its own separator: " is given twice"
// starts with a blank, ": the label must be…" with a colon.
void PresetBuilder::addIssue(KeyControl control, std::string_view what) {
    std::string issue(label(control));
    issue += what;
    issues_.push_back(std::move(issue));
}

void PresetBuilder::key(KeyControl control, const PresetAction& action, PresetText label,
                        std::optional<KeyColor> color) {
    if (keys_.contains(control)) {
        addIssue(control, " is given twice");
    }
    if (action.problem) {
        addIssue(control, ": " + *action.problem);
    }
    if (!label.isWellFormed) {
        addIssue(control, ": the label must be “pt|en|es”");
    }
    // A declaration with a problem has no action to store; its label and colour are still kept
    // below, and an action stored earlier for the control stays.
    if (action.action) {
        keys_.insert_or_assign(control, *action.action);
    }
    labels_.insert_or_assign(control, std::move(label));
    // This colour replaces an earlier one without an issue, whereas `color` reports a control that
    // already has one.
    if (color) {
        colors_.insert_or_assign(control, *color);
    }
}

void PresetBuilder::keys(std::span<const KeyRow> rows) {
    for (const KeyRow& row : rows) {
        key(row.control, row.action, row.label, row.color);
    }
}

void PresetBuilder::knob(PresetKnob setting) {
    if (knobSetting_) {
        issues_.emplace_back("the knob is given twice");
    }
    knobSetting_ = std::move(setting);
}

void PresetBuilder::accent(std::string_view colorText, ProfileTypeDesign design) {
    const std::optional<KeyColor> color = KeyColor::fromHex(colorText);
    if (!color) {
        issues_.push_back("the accent “" + std::string(colorText) + "” is not #RRGGBB");
        // Leaves before either assignment, so accent and design change together or not at all.
        return;
    }
    accentColor_ = RGBColor(color->rgbValue());
    design_ = design;
}

void PresetBuilder::scheme(const PresetText& name, KeyColorMap colors,
                           std::optional<OtherKeysLight> otherKeys, std::optional<std::int64_t> brightness) {
    if (!name.isWellFormed) {
        issues_.emplace_back("the scheme name must be “pt|en|es”");
    }
    // Added even when the name is malformed; its three texts then hold the whole literal.
    // Portuguese is the base name, the other two go under their language codes.
    schemes_.push_back(
        {name.pt, {{"en", name.en}, {"es", name.es}}, std::move(colors), otherKeys, brightness});
}

void PresetBuilder::color(KeyControl control, KeyColor color) {
    if (colors_.contains(control)) {
        addIssue(control, " has two colours");
    }
    colors_.insert_or_assign(control, color);
}

void PresetBuilder::color(std::span<const KeyControl> controls, KeyColor color) {
    for (const KeyControl control : controls) {
        // The parameter `color` hides the member functions of that name, so the call needs
        // `this->`.
        this->color(control, color);
    }
}

} // namespace kestrune
