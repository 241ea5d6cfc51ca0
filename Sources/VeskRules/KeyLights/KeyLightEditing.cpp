/*
 * Edits key colours, light schemes, time bands and the order of the light rules by value: an edit
 * takes a configuration and returns a new one, leaving its argument as it was. Edits of a scheme
 * go through editingScheme, edits of a profile's entries mostly through editingProfile, and
 * changes of position through moving. Bands name their scheme by identifier, so accepts guards
 * adding and replacing a band, and removing a scheme also removes the bands that use it.
 */
#include "VeskRules/KeyLights/KeyLightEditing.hpp"

#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace kestrune {

namespace {

// An absent value means "no entry": it erases the key, which does nothing when the key is not
// there. A present value adds the entry or replaces the old one.
template <class Map, class Key>
void settingEntry(Map& map, const Key& key, const std::optional<typename Map::mapped_type>& value) {
    if (value) {
        map.insert_or_assign(key, *value);
    } else {
        map.erase(key);
    }
}

// Applies `edit` to a copy of the first scheme with the identifier; unchanged when there is none.
template <class Edit>
Configuration editingScheme(const Configuration& configuration, const Uuid& schemeID, Edit&& edit) {
    Configuration copy = configuration;
    const auto found = std::ranges::find(copy.keyLightSchemes, schemeID, &KeyLightScheme::id);
    if (found == copy.keyLightSchemes.end()) {
        return configuration;
    }
    // The edit works in place on the scheme inside the copy, so it must not keep the reference
    // beyond the call.
    std::forward<Edit>(edit)(*found);
    return copy;
}

// The index of the first entry that `matches`, or none.
template <class List, class Match> std::optional<std::size_t> firstIndex(const List& list, Match&& matches) {
    const auto found = std::ranges::find_if(list, std::forward<Match>(matches));
    if (found == list.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - list.begin());
}

// Moves the entry at `from` so that it ends at `to`, clamped into the list; false when it stays.
template <class List> bool moving(List& list, std::size_t from, std::int64_t to) {
    // `from` must be an index of the list. The list is then not empty, and the upper bound of the
    // clamp is at least 0, as std::clamp requires.
    const auto target = static_cast<std::size_t>(std::clamp<std::int64_t>(to, 0, std::ssize(list) - 1));
    if (target == from) {
        return false;
    }
    auto moved = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    // The target is the final index, so it needs no shift after the erase: moving A in [A, B, C]
    // from 0 to 5 clamps to 2, leaves [B, C] and gives [B, C, A].
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(target), std::move(moved));
    return true;
}

} // namespace

Configuration settingKeyColor(const Configuration& configuration, const std::optional<KeyColor>& color,
                              KeyControl control, const Uuid& profileID) {
    return editingProfile(configuration, profileID,
                          [&](Profile& profile) { settingEntry(profile.keyColors, control, color); });
}

// A board key that is also a control has its colour in keyColors and any other key in boardColors.
// Choosing the map here keeps a key from having two colours, and matches decodeBoardColorMap,
// which drops controls.
Configuration settingLightColor(const Configuration& configuration, const std::optional<KeyColor>& color,
                                LightKey key, const Uuid& profileID) {
    if (const auto control = keyControl(key)) {
        return settingKeyColor(configuration, color, *control, profileID);
    }
    return editingProfile(configuration, profileID,
                          [&](Profile& profile) { settingEntry(profile.boardColors, key, color); });
}

// The reading side of settingLightColor, with the same split: a control's colour comes from the
// resolved profile, any other key's from the global board colours with the profile's laid over
// them.
std::optional<KeyColor> shownLightColor(const Configuration& configuration, LightKey key,
                                        const Uuid& profileID) {
    if (const auto control = keyControl(key)) {
        return ProfileResolver::resolve(configuration, profileID).color(*control);
    }
    const BoardColorMap shown = shownBoardColors(configuration, profileID);
    const auto found = shown.find(key);
    return found == shown.end() ? std::nullopt : std::optional(found->second);
}

BoardColorMap shownBoardColors(const Configuration& configuration, const Uuid& profileID) {
    const Profile global = configuration.globalProfile();
    BoardColorMap shown = global.boardColors;
    // An unknown profile is no error: the global colours are then shown alone. For the global
    // profile itself there is nothing to lay over.
    const Profile* profile = configuration.profile(profileID);
    if (profile != nullptr && profile->id != global.id) {
        for (const auto& [key, color] : profile->boardColors) {
            // The profile wins over the global colour of the same key; global keys that it does
            // not name stay visible.
            shown.insert_or_assign(key, color);
        }
    }
    return shown;
}

Configuration settingOtherKeysLight(const Configuration& configuration, OtherKeysLight light) {
    return setting(configuration, &Configuration::otherKeysLight, light);
}

Configuration settingKeyColorsFollowApp(const Configuration& configuration, bool follows) {
    return setting(configuration, &Configuration::keyColorsFollowApp, follows);
}

Configuration settingKeyLightScheduling(const Configuration& configuration, bool enabled) {
    return setting(configuration, &Configuration::keyLightSchedulingEnabled, enabled);
}

// The pointer leads into the configuration passed in, so it must not outlive that object or a
// change to its scheme list. Null when no scheme has the identifier.
const KeyLightScheme* keyLightScheme(const Configuration& configuration, const Uuid& schemeID) {
    const auto found = std::ranges::find(configuration.keyLightSchemes, schemeID, &KeyLightScheme::id);
    return found == configuration.keyLightSchemes.end() ? nullptr : &*found;
}

AddedKeyLightScheme addingKeyLightScheme(const Configuration& configuration, std::string_view name,
                                         UuidGenerator& ids) {
    // The identifier is drawn before the limit is checked. With a full list the configuration
    // comes back without a new scheme, and schemeID then names none in it.
    AddedKeyLightScheme added{configuration, ids.next()};
    if (configuration.keyLightSchemes.size() < Configuration::maxKeyLightSchemes) {
        added.configuration.keyLightSchemes.emplace_back(added.schemeID, name);
    }
    return added;
}

Configuration renamingKeyLightScheme(const Configuration& configuration, const Uuid& schemeID,
                                     std::string_view name) {
    // The name goes through KeyLightScheme::cleaned here, because assigning the field directly
    // bypasses the constructor.
    return editingScheme(configuration, schemeID,
                         [&](KeyLightScheme& scheme) { scheme.name = KeyLightScheme::cleaned(name); });
}

std::optional<AddedKeyLightScheme> duplicatingKeyLightScheme(const Configuration& configuration,
                                                             const Uuid& schemeID, UuidGenerator& ids) {
    // Checked before an identifier is drawn, so a refused copy uses none up. Unlike adding, a full
    // list gives no result at all.
    if (configuration.keyLightSchemes.size() >= Configuration::maxKeyLightSchemes) {
        return std::nullopt;
    }
    const auto index = firstIndex(configuration.keyLightSchemes,
                                  [&](const KeyLightScheme& scheme) { return scheme.id == schemeID; });
    if (!index) {
        return std::nullopt;
    }
    const KeyLightScheme& original = configuration.keyLightSchemes[*index];
    KeyLightScheme copy(ids.next(), L10n::tr("%@ (cópia)", original.name), original.colors,
                        original.otherKeys, original.brightness);
    // Takes copy.id before the copy is moved into the list below. `original` refers to the
    // configuration passed in, not to this new one, so the insert cannot invalidate it.
    AddedKeyLightScheme added{configuration, copy.id};
    auto& schemes = added.configuration.keyLightSchemes;
    // Places the copy right after its original: duplicating index 0 of two schemes puts it at
    // index 1 and moves the second to 2.
    schemes.insert(schemes.begin() + static_cast<std::ptrdiff_t>(*index) + 1, std::move(copy));
    return added;
}

Configuration removingKeyLightScheme(const Configuration& configuration, const Uuid& schemeID) {
    if (keyLightScheme(configuration, schemeID) == nullptr) {
        return configuration;
    }
    Configuration copy = configuration;
    // Drops every scheme with the identifier, where editingScheme touches only the first.
    std::erase_if(copy.keyLightSchemes, [&](const KeyLightScheme& scheme) { return scheme.id == schemeID; });
    // Bands in any profile may use the scheme, so all profiles are searched. A band left behind
    // would name a scheme that no longer exists, which accepts does not allow for a new one.
    for (Profile& profile : copy.profiles) {
        std::erase_if(profile.scheduleRules,
                      [&](const ScheduleRule& rule) { return rule.schemeID == schemeID; });
    }
    return copy;
}

Configuration settingKeyLightSchemeColor(const Configuration& configuration,
                                         const std::optional<KeyColor>& color, KeyControl control,
                                         const Uuid& schemeID) {
    return editingScheme(configuration, schemeID,
                         [&](KeyLightScheme& scheme) { settingEntry(scheme.colors, control, color); });
}

// A given brightness is clamped before it is stored; an absent one clears the scheme's own value.
Configuration settingKeyLightSchemeBrightness(const Configuration& configuration,
                                              const std::optional<int>& brightness, const Uuid& schemeID) {
    return editingScheme(configuration, schemeID, [&](KeyLightScheme& scheme) {
        scheme.brightness =
            brightness ? std::optional(KeyLightScheme::clampedBrightness(*brightness)) : std::nullopt;
    });
}

Configuration settingKeyLightSchemeOtherKeys(const Configuration& configuration,
                                             const std::optional<OtherKeysLight>& otherKeys,
                                             const Uuid& schemeID) {
    return editingScheme(configuration, schemeID,
                         [&](KeyLightScheme& scheme) { scheme.otherKeys = otherKeys; });
}

// The condition a band must meet to enter a profile: valid in itself, and naming a scheme that
// this configuration holds.
bool accepts(const Configuration& configuration, const ScheduleRule& rule) {
    return rule.isValid() && keyLightScheme(configuration, rule.schemeID) != nullptr;
}

Configuration addingScheduleRule(const Configuration& configuration, const ScheduleRule& rule,
                                 const Uuid& profileID) {
    const Profile* profile = configuration.profile(profileID);
    // A refused band gives back the same configuration without an error, so a caller that must
    // know the reason has to check beforehand.
    if (!accepts(configuration, rule) || profile == nullptr ||
        profile->scheduleRules.size() >= Profile::maxScheduleRules) {
        return configuration;
    }
    return editingProfile(configuration, profileID,
                          [&](Profile& edited) { edited.scheduleRules.push_back(rule); });
}

// Finds the band by the identifier of `rule` and overwrites it where it stands, so its place among
// the others stays. The limit on bands is not checked, as their number does not change. A band
// that the profile lacks is not added.
Configuration replacingScheduleRule(const Configuration& configuration, const ScheduleRule& rule,
                                    const Uuid& profileID) {
    const Profile* profile = configuration.profile(profileID);
    if (!accepts(configuration, rule) || profile == nullptr) {
        return configuration;
    }
    const auto index =
        firstIndex(profile->scheduleRules, [&](const ScheduleRule& each) { return each.id == rule.id; });
    if (!index) {
        return configuration;
    }
    return editingProfile(configuration, profileID,
                          [&](Profile& edited) { edited.scheduleRules[*index] = rule; });
}

Configuration removingScheduleRule(const Configuration& configuration, const Uuid& ruleID,
                                   const Uuid& profileID) {
    return editingProfile(configuration, profileID, [&](Profile& profile) {
        // Removes every band with the identifier; an identifier that matches none removes nothing.
        std::erase_if(profile.scheduleRules, [&](const ScheduleRule& rule) { return rule.id == ruleID; });
    });
}

Configuration movingScheduleRule(const Configuration& configuration, const Uuid& ruleID,
                                 const Uuid& profileID, int step) {
    const Profile* profile = configuration.profile(profileID);
    if (profile == nullptr) {
        return configuration;
    }
    const auto index =
        firstIndex(profile->scheduleRules, [&](const ScheduleRule& rule) { return rule.id == ruleID; });
    if (!index) {
        return configuration;
    }
    Profile edited = *profile;
    // The index is made signed before the step is added, so the first band with step -1 aims at -1
    // and not at a huge unsigned number. That clamps to 0, where the band already is, and the
    // configuration comes back unchanged.
    if (!moving(edited.scheduleRules, *index, static_cast<std::int64_t>(*index) + step)) {
        return configuration;
    }
    return replacing(configuration, edited);
}

bool keyLightPrecedenceIsDefault(const Configuration& configuration) {
    return configuration.keyLightPrecedence == defaultLightRuleOrder();
}

// The one place in these edits where the order is written. An order that isValidLightRuleOrder
// refuses changes nothing, nor does the order already in force.
Configuration settingKeyLightPrecedence(const Configuration& configuration, const LightRuleOrder& order) {
    if (!isValidLightRuleOrder(order) || order == configuration.keyLightPrecedence) {
        return configuration;
    }
    return setting(configuration, &Configuration::keyLightPrecedence, order);
}

namespace {

// Moves within a copy of the order, then hands it to settingKeyLightPrecedence, so a moved order
// passes the same check as one set whole.
Configuration movingKeyLightRuleFrom(const Configuration& configuration, std::size_t from, std::int64_t to) {
    LightRuleOrder order = configuration.keyLightPrecedence;
    if (!moving(order, from, to)) {
        return configuration;
    }
    return settingKeyLightPrecedence(configuration, order);
}

// None when the stored order lacks the kind; both moves below then return the configuration as it
// is.
std::optional<std::size_t> placeOf(const Configuration& configuration, LightRuleKind kind) {
    return firstIndex(configuration.keyLightPrecedence, [&](LightRuleKind each) { return each == kind; });
}

} // namespace

// `index` is the place where the kind shall end, clamped into the list: any negative number means
// first, any number past the end means last.
Configuration movingKeyLightRuleTo(const Configuration& configuration, LightRuleKind kind, int index) {
    const auto from = placeOf(configuration, kind);
    return from ? movingKeyLightRuleFrom(configuration, *from, index) : configuration;
}

Configuration movingKeyLightRuleBy(const Configuration& configuration, LightRuleKind kind, int offset) {
    const auto from = placeOf(configuration, kind);
    // Counts from the present place: a kind at 2 with offset -1 goes to 1. The sum is made in 64
    // bits, so a large offset cannot overflow an int before the clamp.
    return from ? movingKeyLightRuleFrom(configuration, *from, static_cast<std::int64_t>(*from) + offset)
                : configuration;
}

} // namespace kestrune
