#pragma once

// One shareable preset: key functions, a knob setting, key labels and colours, a profile look and
// light schemes, for one app or for a situation, with its texts in a source language and their
// translations. A plain value; code that changes one works on a copy.

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/AppLanguage.hpp"
#include "VeskRules/AppReference.hpp"
#include "VeskRules/Appearance/RGBColor.hpp"
#include "VeskRules/Configuration/Profile.hpp"
#include "VeskRules/KeyControl.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"
#include "VeskRules/KeyLights/OtherKeysLight.hpp"
#include "VeskRules/Knob/KnobFunction.hpp"
#include "VeskRules/Presets/PresetCategory.hpp"
#include "VeskRules/ProfileStyle.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// `app`: one app's set of functions (a valid one names exactly that app); `situation`: a way of
// working that is not tied to one app.
KESTRUNE_ENUM(PresetScope, app, situation);

using KeyLabelMap = std::map<KeyControl, std::string>;
// Texts by two-letter language code ("en").
using LanguageTextMap = std::map<std::string, std::string>;

struct PresetKnobMode {
    KnobFunction function = KnobFunction::of(KnobFunctionKind::volume);
    double sensitivity = 1.0;
    bool accelerates = true;

    bool operator==(const PresetKnobMode&) const = default;
};

struct PresetKnob {
    // True: pressing the knob steps through the modes; false: one fixed mode.
    bool cycles = false;
    std::vector<PresetKnobMode> modes{};

    // One mode that accelerates.
    static PresetKnob fixed(KnobFunction function, double sensitivity = 1.0);
    // One mode per function, in order, each of sensitivity 1.0 that accelerates.
    static PresetKnob cycling(std::vector<KnobFunction> functions);

    bool operator==(const PresetKnob&) const = default;
};

struct PresetLightScheme {
    std::string name{}; // in the document's source language
    LanguageTextMap nameTranslations{};
    KeyColorMap colors{};
    std::optional<OtherKeysLight> otherKeys{};
    std::optional<std::int64_t> brightness{};

    bool operator==(const PresetLightScheme&) const = default;
};

struct PresetTranslation {
    std::string name{};
    std::string description{};
    // Keys it lacks fall back to the base labels.
    KeyLabelMap keyLabels{};

    bool operator==(const PresetTranslation&) const = default;
};

struct PresetDocument {
    static constexpr std::string_view defaultSourceLanguage = "pt";

    std::string id; // a slug
    std::string name;
    std::string emoji; // may be empty
    PresetCategory category = PresetCategory::other;
    std::string description;
    std::optional<std::string> author;
    std::string sourceLanguage = std::string(defaultSourceLanguage);
    PresetScope scope = PresetScope::situation;
    std::vector<AppReference> apps;
    KeyActionMap keys;
    KeyLabelMap keyLabels;
    KeyColorMap keyColors;
    std::optional<PresetKnob> knob;
    std::optional<RGBColor> accent;
    ProfileTypeDesign typeDesign = ProfileTypeDesign::standard;
    std::vector<PresetLightScheme> lightSchemes;
    std::map<std::string, PresetTranslation> translations;

    // The texts for a language, resolved with the preferred languages when it is `system`. Name and
    // description fall back to the base texts only when the whole translation is missing; labels
    // fall back key by key; a scheme's name falls back to its own name.
    std::string nameIn(AppLanguage language, std::span<const std::string> preferredLanguages = {}) const;
    std::string descriptionIn(AppLanguage language,
                              std::span<const std::string> preferredLanguages = {}) const;
    std::optional<std::string> keyLabel(KeyControl control, AppLanguage language,
                                        std::span<const std::string> preferredLanguages = {}) const;
    std::string schemeName(const PresetLightScheme& scheme, AppLanguage language,
                           std::span<const std::string> preferredLanguages = {}) const;
    // One of its apps' names for a language: an app the preset is named after (a preset for one
    // app, "Notas" for the notes app) reads as the preset's name does; any other keeps its own.
    std::string appName(const AppReference& app, AppLanguage language,
                        std::span<const std::string> preferredLanguages = {}) const;

    // Something a profile of the configuration can hold: keys, a knob, key colours, an accent or a
    // type design other than the standard one.
    bool hasProfileContent() const;
    // Key functions or a knob setting.
    bool hasFunctions() const;
    // No profile content and no light schemes.
    bool isEmpty() const;

    // The canonical form: texts trimmed and composed, key-combination labels recomputed, empty key
    // labels and an empty author dropped, knob sensitivities pulled into range. Limits are not
    // enforced here; the validator judges what is left.
    PresetDocument normalized() const&;
    // The same, reusing this document's storage.
    PresetDocument normalized() &&;

    bool operator==(const PresetDocument&) const = default;
};

// The action with its key-combination labels written as the system writes them and its free texts
// (an app's name, a Shortcut's name, a typed text) composed, not trimmed.
Action withComputedLabels(const Action& action);

} // namespace kestrune
