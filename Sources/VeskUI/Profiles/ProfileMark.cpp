/*
 * Picks a profile's mark by trying the cases in a fixed order and returning at the first that
 * fits, so moving a case changes which mark wins.
 */
#include "VeskUI/Profiles/ProfileMark.hpp"

#include "VeskRules/Configuration/Profile.hpp"

namespace kestrune {

namespace {

// An empty emoji counts as none.
const std::string* profileEmoji(const Profile& profile) {
    // The pointer leads into the profile and is valid only while that profile lives unchanged.
    return profile.emoji && !profile.emoji->empty() ? &*profile.emoji : nullptr;
}

} // namespace

ProfileMark ProfileMark::resolve(const Profile& profile) {
    if (profile.isGlobal()) {
        return allApps();
    }
    if (const AppReference* app = profile.app()) {
        if (const std::string* chosen = profileEmoji(profile)) {
            return emoji(*chosen);
        }
        return application(app->bundleID, app->name, PresetServices::matchingBundleID(app->bundleID));
    }
    if (profile.customName) {
        // A name that matches a service without a bundled logo falls through to the emoji, then to
        // the tag.
        if (const auto named = PresetServices::matching(*profile.customName);
            named && info(*named).hasBundledLogo) {
            return service(*named);
        }
    }
    if (const std::string* chosen = profileEmoji(profile)) {
        return emoji(*chosen);
    }
    return tag();
}

} // namespace kestrune
