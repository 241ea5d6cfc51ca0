#pragma once

// Collects what one built-in preset declares: an action, label and colour per key, a knob setting,
// an accent with its type design, light schemes and extra key colours. It never fails: every
// declaration error it can see becomes an English sentence in `issues`, in the order of the calls,
// and the declaration goes on with what it could keep.

#include "VeskPresets/PresetAction.hpp"
#include "VeskPresets/PresetText.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

class PresetBuilder {
public:
    // One key of a preset's table, replayed through `key`.
    struct KeyRow {
        KeyControl control;
        PresetAction action;
        PresetText label;
        std::optional<KeyColor> color{};
    };

    void key(KeyControl control, const PresetAction& action, PresetText label,
             std::optional<KeyColor> color = std::nullopt);
    // Each row through `key`, in order.
    void keys(std::span<const KeyRow> rows);
    // The last setting wins.
    void knob(PresetKnob setting);
    // A "#RRGGBB" colour (surrounding blanks and the "#" optional); one that does not read changes
    // neither the accent nor the design.
    void accent(std::string_view colorText, ProfileTypeDesign design);
    void scheme(const PresetText& name, KeyColorMap colors, std::optional<OtherKeysLight> otherKeys,
                std::optional<std::int64_t> brightness);
    // A colour besides the one `key` may have given; the last one wins.
    void color(KeyControl control, KeyColor color);
    void color(std::span<const KeyControl> controls, KeyColor color);

    // Read from a builder that is done with (`std::move(builder).actions()`), the collections are
    // handed over rather than copied.
    const KeyActionMap& actions() const& { return keys_; }
    KeyActionMap actions() && { return std::move(keys_); }
    const std::map<KeyControl, PresetText>& labels() const& { return labels_; }
    std::map<KeyControl, PresetText> labels() && { return std::move(labels_); }
    const KeyColorMap& colors() const& { return colors_; }
    KeyColorMap colors() && { return std::move(colors_); }
    const std::optional<PresetKnob>& knobSetting() const& { return knobSetting_; }
    std::optional<PresetKnob> knobSetting() && { return std::move(knobSetting_); }
    const std::optional<RGBColor>& accentColor() const { return accentColor_; }
    ProfileTypeDesign design() const { return design_; }
    const std::vector<PresetLightScheme>& schemes() const& { return schemes_; }
    std::vector<PresetLightScheme> schemes() && { return std::move(schemes_); }
    const std::vector<std::string>& issues() const { return issues_; }

private:
    void addIssue(KeyControl control, std::string_view what);

    KeyActionMap keys_;
    std::map<KeyControl, PresetText> labels_;
    KeyColorMap colors_;
    std::optional<PresetKnob> knobSetting_;
    std::optional<RGBColor> accentColor_;
    ProfileTypeDesign design_ = ProfileTypeDesign::standard;
    std::vector<PresetLightScheme> schemes_;
    std::vector<std::string> issues_;
};

} // namespace kestrune
