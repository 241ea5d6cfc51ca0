/*
 * Puts display names on the app references inside a configuration. The overloads of naming walk
 * down from the configuration through profiles, their kinds and key actions, and through routine
 * steps, and each reference they find ends in AppNamePolicy::named, which picks the name. Each
 * level works on a copy and returns it, so the caller's document stays unchanged.
 */
#include "VeskRules/AppNamePolicy.hpp"

#include "VeskRules/AppIdentity.hpp"

#include <algorithm>

namespace kestrune {

namespace {

std::vector<AppReference> namingAll(const std::vector<AppReference>& apps, const AppNamePolicy& policy) {
    std::vector<AppReference> named;
    named.reserve(apps.size());
    std::ranges::transform(apps, std::back_inserter(named),
                           [&](const AppReference& app) { return policy.named(app); });
    return named;
}

ProfileKind naming(const ProfileKind& kind, const AppNamePolicy& policy) {
    if (const AppReference* app = kind.app()) {
        return ProfileKind::app(policy.named(*app));
    }
    if (const std::vector<AppReference>* apps = kind.customApps()) {
        return ProfileKind::custom(namingAll(*apps, policy));
    }
    return kind;
}

RoutineStep naming(const RoutineStep& step, const AppNamePolicy& policy) {
    if (const auto* open = step.as<RoutineStep::OpenApp>()) {
        return RoutineStep::OpenApp{policy.named(open->app)};
    }
    // The browser is optional: a step without one falls through and is returned unchanged, since
    // it holds no app to name.
    if (const auto* urls = step.as<RoutineStep::OpenURLs>(); urls != nullptr && urls->browser) {
        return RoutineStep::OpenURLs{urls->urls, policy.named(*urls->browser)};
    }
    return step;
}

} // namespace

AppNamePolicy AppNamePolicy::declared() {
    return AppNamePolicy{[](const std::string&) { return std::optional<std::string>(); }, true};
}

AppReference AppNamePolicy::named(const AppReference& app) const {
    // The lookup must hold a callable, because calling an empty std::function throws. An empty
    // string still counts as a found name; only nullopt moves on to the fallback.
    if (std::optional<std::string> installed = installedName(app.bundleID)) {
        return {app.bundleID, std::move(*installed)};
    }
    return {app.bundleID, trustsDeclaredNames ? app.name : AppIdentity::nameOrID(app.bundleID)};
}

Profile naming(const Profile& profile, const AppNamePolicy& policy) {
    Profile named = profile;
    named.kind = naming(profile.kind, policy);
    // Only the action is replaced, in place; the control it belongs to stays, so no key binding
    // moves.
    for (auto& [control, action] : named.keys) {
        if (const auto* open = action.as<Action::OpenApp>()) {
            action = Action::openApp(policy.named(open->app));
        }
    }
    return named;
}

Configuration naming(const Configuration& configuration, const AppNamePolicy& policy) {
    Configuration named = configuration;
    for (Profile& profile : named.profiles) {
        profile = naming(profile, policy);
    }
    for (Routine& routine : named.routines) {
        for (RoutineStep& step : routine.steps) {
            step = naming(step, policy);
        }
    }
    return named;
}

} // namespace kestrune
