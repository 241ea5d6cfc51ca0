#pragma once

// Adding a preset to the configuration: its keys, knob, key colours and look become a new profile
// and its colour schemes join the configuration's. Pure: the caller applies the returned
// configuration (and keeps the old one for undo).

#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskRules/AppLanguage.hpp"
#include "VeskRules/AppNamePolicy.hpp"
#include "VeskRules/AppReference.hpp"
#include "VeskRules/Configuration/Configuration.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kestrune {

class UuidGenerator;
struct PresetDocument;

// `keepBoth`: the existing profiles stay as they are; `replace`: the profiles that serve the
// preset's apps give those apps up first.
KESTRUNE_ENUM(PresetAddPolicy, keepBoth, replace);

// One existing profile that already serves some of the preset's apps.
struct PresetConflict {
    Uuid profileID;
    std::string profileName;
    std::vector<AppReference> apps; // the preset's, in its order, as it declares them

    bool operator==(const PresetConflict&) const = default;
};

struct PresetAddition {
    Configuration configuration;
    std::optional<Uuid> profileID; // none when the preset gave no profile
    std::optional<std::string> profileName;
    std::vector<std::string> addedSchemes;
    std::size_t skippedSchemes = 0; // left out because the configuration held 24 schemes

    bool operator==(const PresetAddition&) const = default;
};

// The profiles, in configuration order, that serve some of the preset's apps. A preset that gives
// no profile takes no app over, so it conflicts with nothing.
std::vector<PresetConflict> presetConflicts(const Configuration& configuration, const PresetDocument& preset);

// The configuration with the preset's profile appended (named in `language`, made unique among the
// profiles) and its schemes appended while fewer than 24 exist. With `replace` the profiles that
// serve the preset's apps give them up first: an app profile goes, a group loses the app. A preset
// without profile content replaces nothing. Never fails.
PresetAddition addingPreset(const Configuration& configuration, const PresetDocument& preset,
                            AppLanguage language, PresetAddPolicy policy, const AppNamePolicy& appNames,
                            UuidGenerator& ids, std::span<const std::string> preferredLanguages = {});

} // namespace kestrune
