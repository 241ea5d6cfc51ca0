#pragma once

// What the group tests check of every built-in group alike.

#include "VeskPresets/Preset.hpp"
#include "VeskRules/Catalog/ShortcutNotation.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune::FactoryGroupChecks {

// A shortcut action from the form the presets write it in.
inline Action shortcut(std::string_view written) {
    return Action::shortcut(*ShortcutNotation::combo(written));
}

template <class Presets> std::vector<std::string> idsOf(const Presets& group) {
    std::vector<std::string> ids;
    for (const FactoryPreset& preset : group) {
        ids.push_back(preset.document.id);
    }
    return ids;
}

// The bound keys by short name in board order, runs of function keys written as one range:
// "F1-F4 F7 Del Knob".
inline std::string boundKeys(const PresetDocument& document) {
    std::vector<KeyControl> bound;
    for (const auto& [control, action] : document.keys) {
        bound.push_back(control);
    }
    std::string text;
    for (std::size_t index = 0; index < bound.size();) {
        std::size_t last = index;
        while (last + 1 < bound.size() && isFunctionKey(bound[last + 1]) &&
               static_cast<int>(bound[last + 1]) == static_cast<int>(bound[last]) + 1) {
            ++last;
        }
        text += text.empty() ? "" : " ";
        text += label(bound[index]);
        if (isFunctionKey(bound[index]) && last > index) {
            text += "-";
            text += label(bound[last]);
        }
        index = last + 1;
    }
    return text;
}

// Every preset of the group is clean, in the category, without emoji, in the standard type design;
// a label on every bound key and none elsewhere, and colours only on bound keys.
template <class Presets> void expectCommonShape(const Presets& group, PresetCategory category) {
    for (const FactoryPreset& preset : group) {
        const PresetDocument& document = preset.document;
        SCOPED_TRACE(document.id);
        EXPECT_EQ(preset.issues, std::vector<std::string>{});
        EXPECT_EQ(document.category, category);
        EXPECT_EQ(document.emoji, "");
        EXPECT_EQ(document.typeDesign, ProfileTypeDesign::standard);
        std::vector<KeyControl> bound;
        std::vector<KeyControl> labelled;
        for (const auto& [control, action] : document.keys) {
            bound.push_back(control);
        }
        for (const auto& [control, text] : document.keyLabels) {
            labelled.push_back(control);
        }
        EXPECT_EQ(labelled, bound);
        for (const auto& [control, color] : document.keyColors) {
            EXPECT_TRUE(document.keys.contains(control)) << label(control);
        }
        EXPECT_EQ(document.scope == PresetScope::app, document.apps.size() == 1);
        if (document.scope == PresetScope::situation) {
            EXPECT_TRUE(document.apps.empty());
        }
    }
}

} // namespace kestrune::FactoryGroupChecks
