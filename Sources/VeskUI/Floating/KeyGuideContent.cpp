/*
 * Builds what the key guide shows as plain values from the configuration, the app in front and the
 * knob's modes. content() picks the active profile, resolves its bindings and turns each key's
 * action into an entry, whose words come from title(), shortTitle() and host(). The result is a
 * snapshot that owns its texts, so a later change needs a new call.
 */
#include "VeskUI/Floating/KeyGuideContent.hpp"

#include "Platform/Files/PathNames.hpp"
#include "Platform/Text/Text.hpp"
#include "Platform/Text/Url.hpp"
#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"
#include "VeskRules/Routines/RoutineStepPresentation.hpp"

#include <algorithm>

namespace kestrune {

std::vector<KeyGuideEntry> KeyGuideContent::boardKeys() const {
    std::vector<KeyGuideEntry> keys;
    for (const std::vector<KeyGuideEntry>& group : functionGroups) {
        keys.insert(keys.end(), group.begin(), group.end());
    }
    keys.insert(keys.end(), navigationKeys.begin(), navigationKeys.end());
    return keys;
}

// Keys that are turned off do not count: a profile with nothing but disabled and original keys
// answers false.
bool KeyGuideContent::hasAssignedKey() const {
    return std::ranges::any_of(boardKeys(), [](const KeyGuideEntry& entry) {
        return entry.emphasis == KeyGuideEntry::Emphasis::assigned;
    });
}

namespace KeyGuideLogic {

namespace {

constexpr std::size_t keyGuideGroupSize = 4;

} // namespace

KeyGuideContent content(const Configuration& configuration, const std::optional<AppReference>& frontmostApp,
                        const KnobModeState& modeState) {
    // With no app in front there is no identifier, and the active profile is chosen without one.
    const std::optional<std::string> bundleID =
        frontmostApp ? std::optional(frontmostApp->bundleID) : std::optional<std::string>();
    const Profile profile = ProfileResolver::activeProfile(configuration, bundleID);
    const ResolvedBindings bindings = ProfileResolver::resolve(configuration, profile.id);
    const auto entryOf = [&](KeyControl key) {
        return entry(key, bindings.action(key), configuration.routines);
    };

    KeyGuideContent content;
    content.app = frontmostApp;
    content.profileName = profile.displayName();
    for (const KeyControl key : functionKeys()) {
        // A group is opened only when a key needs it, so no empty one is left at the end: the
        // fifth key finds the first group full and starts the second. The empty() test comes first
        // because back() needs a group to exist.
        if (content.functionGroups.empty() || content.functionGroups.back().size() == keyGuideGroupSize) {
            content.functionGroups.emplace_back();
        }
        content.functionGroups.back().push_back(entryOf(key));
    }
    for (const KeyControl key : navigationKeys()) {
        content.navigationKeys.push_back(entryOf(key));
    }
    content.knob = MenuBarLogic::knobSummary(bindings, modeState);
    return content;
}

// Picks emphasis, icon and title by the kind of action. The kind is matched before as() is
// dereferenced, which is why the pointer is not tested in those cases.
KeyGuideEntry entry(KeyControl key, const Action& action, std::span<const Routine> routines) {
    using Emphasis = KeyGuideEntry::Emphasis;
    switch (action.kind()) {
    case ActionKind::original:
        return {.key = key, .emphasis = Emphasis::original, .icon = std::nullopt, .title = std::nullopt};
    case ActionKind::disabled:
        return {.key = key,
                .emphasis = Emphasis::off,
                .icon = KeyGuideIcon::symbol(std::string(symbolName(action))),
                .title = title(action)};
    case ActionKind::openApp:
        return {.key = key,
                .emphasis = Emphasis::assigned,
                .icon = KeyGuideIcon::app(action.as<Action::OpenApp>()->app.bundleID),
                .title = shortTitle(action, routines)};
    case ActionKind::openPath:
        return {.key = key,
                .emphasis = Emphasis::assigned,
                .icon = KeyGuideIcon::file(action.as<Action::OpenPath>()->path),
                .title = shortTitle(action, routines)};
    // Any kind not named above counts as assigned and takes its symbol from the catalogue, web
    // addresses and shortcuts included. A kind added later lands here too.
    default:
        return {.key = key,
                .emphasis = Emphasis::assigned,
                .icon = KeyGuideIcon::symbol(std::string(symbolName(action))),
                .title = shortTitle(action, routines)};
    }
}

// Tries the kinds that have a shorter name one after the other, as() being null for the rest,
// which end at the full title.
std::string shortTitle(const Action& action, std::span<const Routine> routines) {
    if (const auto* open = action.as<Action::OpenApp>()) {
        return open->app.name;
    }
    if (const auto* open = action.as<Action::OpenPath>()) {
        return std::string(path_names::lastComponent(open->path));
    }
    if (const auto* open = action.as<Action::OpenURL>()) {
        return host(open->address);
    }
    if (const auto* shortcut = action.as<Action::RunShortcut>()) {
        return shortcut->name;
    }
    // A routine by its name, or as removed when the list no longer holds it.
    return title(action, routines);
}

std::string host(std::string_view address) {
    std::string trimmedAddress = text::trimmed(address);
    const std::optional<Url> url = Url::parse(trimmedAddress);
    const std::optional<std::string_view> found = url ? url->host() : std::nullopt;
    // Text that is no address, or has no host, is still shown as typed, less the space around it.
    if (!found || found->empty()) {
        return trimmedAddress;
    }
    constexpr std::string_view prefix = "www.";
    return std::string(found->starts_with(prefix) ? found->substr(prefix.size()) : *found);
}

} // namespace KeyGuideLogic

} // namespace kestrune
