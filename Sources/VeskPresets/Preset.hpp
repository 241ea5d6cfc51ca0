#pragma once

// The three ways a built-in preset is declared: for one app, for a situation (a task, a web service
// or a set of apps), or as a lighting-only style. Each runs the preset's builder closure once,
// makes the document, normalises and validates it, and keeps every issue found beside it. Declaring
// never fails and never drops a preset: the catalog's admission decides later, from the validator's
// problems kept here rather than by validating again.

#include "VeskPresets/FactoryList.hpp"
#include "VeskPresets/PresetBuilder.hpp"
#include "VeskPresets/PresetText.hpp"
#include "VeskRules/Presets/PresetCategory.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

struct FactoryPreset {
    PresetDocument document; // normalised
    // The builder's issues, then the name and description issues, then the validator's problems
    // each prefixed with the id and ": ". Empty for a clean preset.
    std::vector<std::string> issues;
    // The validator's problems with the normalised document, unprefixed, as admission reads them.
    std::vector<std::string> problems;

    bool operator==(const FactoryPreset&) const = default;
};

// An app a situation preset is meant for.
struct PresetApp {
    std::string name;
    std::string bundleID;

    PresetApp(std::string name, std::string bundleID)
        : name(std::move(name))
        , bundleID(std::move(bundleID)) {}

    bool operator==(const PresetApp&) const = default;
};

namespace Preset {

using Build = std::function<void(PresetBuilder&)>;

// Without an id, the slug of the Portuguese name; the app is named `appName`, else the Portuguese
// name.
FactoryPreset app(const PresetText& name, std::string bundleID, std::string emoji, PresetCategory category,
                  std::optional<std::string> id, std::optional<std::string> appName, const PresetText& about,
                  const Build& build);

FactoryPreset situation(const PresetText& name, std::string id, std::string emoji, PresetCategory category,
                        const std::vector<PresetApp>& apps, const PresetText& about, const Build& build);

// Category `lights`, a situation without apps.
FactoryPreset style(const PresetText& name, std::string id, std::string emoji, const PresetText& about,
                    const Build& build);

} // namespace Preset

// A group's ordered list: `presets` in order, then the presets of each list of `appended`, in order.
FactoryList factoryList(std::initializer_list<std::reference_wrapper<const FactoryPreset>> presets,
                        std::initializer_list<std::reference_wrapper<const FactoryList>> appended = {});

} // namespace kestrune
