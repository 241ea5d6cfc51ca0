#pragma once

#include "RulesSamples.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"
#include "VeskRules/Presets/PresetReview.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune::testing {

// A valid situation preset that binds one key.
inline PresetDocument samplePreset(std::string id = "notas", std::string name = "Notas") {
    PresetDocument document;
    document.id = std::move(id);
    document.name = std::move(name);
    document.keys[KeyControl::f1] = Action::shortcut(combo("⌘N"));
    return document;
}

// An installed-app lookup that knows these apps, by bundle identifier.
inline InstalledAppName installedApps(std::map<std::string, std::string, std::less<>> apps = {}) {
    return [apps = std::move(apps)](std::string_view bundleID) -> std::optional<std::string> {
        const auto found = apps.find(bundleID);
        return found == apps.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

// A preset file around the text of a preset object.
inline std::string presetFile(std::string_view presetObject) {
    return R"({"format": "kestrune.preset", "schemaVersion": 1, "preset": )" + std::string(presetObject) +
           "}";
}

} // namespace kestrune::testing
