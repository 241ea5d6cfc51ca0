#pragma once

// The configuration's editing operations on key colours, colour schemes, weekly time bands and the
// order of the key-light rules. Like every editing operation each returns a changed copy and never
// fails: one that cannot apply (an unknown profile, scheme or band, a band that could never be in
// force, a full list) returns an equal configuration, which the caller detects by comparison.

#include "Platform/Values/Uuid.hpp"
#include "VeskRules/Configuration/Configuration.hpp"

#include <optional>
#include <string_view>

namespace kestrune {

class UuidGenerator;

// Key colours of profiles. An absent colour removes the entry.
Configuration settingKeyColor(const Configuration& configuration, const std::optional<KeyColor>& color,
                              KeyControl control, const Uuid& profileID);
// A board key that is a control goes to the control's colour; any other to the board colours.
Configuration settingLightColor(const Configuration& configuration, const std::optional<KeyColor>& color,
                                LightKey key, const Uuid& profileID);
// What the board key shows for the profile: the control's colour in force (the profile's own, else
// the global profile's), or the key's entry of `shownBoardColors`.
std::optional<KeyColor> shownLightColor(const Configuration& configuration, LightKey key,
                                        const Uuid& profileID);
// The global profile's board colours with the profile's own over them.
BoardColorMap shownBoardColors(const Configuration& configuration, const Uuid& profileID);
Configuration settingOtherKeysLight(const Configuration& configuration, OtherKeysLight light);
Configuration settingKeyColorsFollowApp(const Configuration& configuration, bool follows);
Configuration settingKeyLightScheduling(const Configuration& configuration, bool enabled);

// A configuration with a scheme added, and the new scheme's identifier (which names no scheme when
// the list was full).
struct AddedKeyLightScheme {
    Configuration configuration;
    Uuid schemeID;

    bool operator==(const AddedKeyLightScheme&) const = default;
};

// Colour schemes, at most 24.
const KeyLightScheme* keyLightScheme(const Configuration& configuration, const Uuid& schemeID);
// Appends an empty scheme with the cleaned name.
AddedKeyLightScheme addingKeyLightScheme(const Configuration& configuration, std::string_view name,
                                         UuidGenerator& ids);
Configuration renamingKeyLightScheme(const Configuration& configuration, const Uuid& schemeID,
                                     std::string_view name);
// A copy named "<name> (cópia)" in the current language, right after the scheme; none when the list
// is full or no scheme has the identifier.
std::optional<AddedKeyLightScheme> duplicatingKeyLightScheme(const Configuration& configuration,
                                                             const Uuid& schemeID, UuidGenerator& ids);
// Also removes every band of every profile that selects the scheme.
Configuration removingKeyLightScheme(const Configuration& configuration, const Uuid& schemeID);
Configuration settingKeyLightSchemeColor(const Configuration& configuration,
                                         const std::optional<KeyColor>& color, KeyControl control,
                                         const Uuid& schemeID);
// A present brightness is clamped into 0-9; absent leaves the keyboard's own.
Configuration settingKeyLightSchemeBrightness(const Configuration& configuration,
                                              const std::optional<int>& brightness, const Uuid& schemeID);
// Absent: the configuration's own setting applies.
Configuration settingKeyLightSchemeOtherKeys(const Configuration& configuration,
                                             const std::optional<OtherKeysLight>& otherKeys,
                                             const Uuid& schemeID);

// Weekly time bands, at most 16 per profile; the first band in the list wins where bands overlap.
// A band is accepted when it is valid and its scheme exists.
bool accepts(const Configuration& configuration, const ScheduleRule& rule);
Configuration addingScheduleRule(const Configuration& configuration, const ScheduleRule& rule,
                                 const Uuid& profileID);
// Replaces the first band with the same identifier, in place.
Configuration replacingScheduleRule(const Configuration& configuration, const ScheduleRule& rule,
                                    const Uuid& profileID);
Configuration removingScheduleRule(const Configuration& configuration, const Uuid& ruleID,
                                   const Uuid& profileID);
// Moves the band by `step` places (negative: up), clamped to the ends of the list.
Configuration movingScheduleRule(const Configuration& configuration, const Uuid& ruleID,
                                 const Uuid& profileID, int step);

// The order of the key-light rules. Only well-formed orders are ever stored.
bool keyLightPrecedenceIsDefault(const Configuration& configuration);
Configuration settingKeyLightPrecedence(const Configuration& configuration, const LightRuleOrder& order);
// Moves the kind to the place, clamped to the ends of the stored list.
Configuration movingKeyLightRuleTo(const Configuration& configuration, LightRuleKind kind, int index);
Configuration movingKeyLightRuleBy(const Configuration& configuration, LightRuleKind kind, int offset);

} // namespace kestrune
