/*
 * Builds the factory configuration, cuts an existing one down to its limits and finds profiles by
 * scanning the list in order. The lookups that return a pointer point into this object's own
 * profiles, so changing that list or destroying the configuration can leave them dangling;
 * globalProfile and appProfiles return copies instead.
 */
#include "VeskRules/Configuration/Configuration.hpp"

#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Dictation/Dictation.hpp"

#include <algorithm>

namespace kestrune {

Configuration Configuration::factory(UuidGenerator& ids) {
    Configuration configuration;
    Profile global;
    // The profile draws its identifier first, and the knob modes then use the same generator.
    global.id = ids.next();
    global.keys.emplace(KeyControl::knobPress, Action::knobNextMode());
    global.knobRotation = KnobRotation::factoryModes(ids);
    configuration.profiles.push_back(std::move(global));
    return configuration;
}

Configuration Configuration::constrained() const {
    Configuration copy = *this;
    copy.keyLightPrecedence = effectiveLightRuleOrder(keyLightPrecedence);
    // The earliest styles stay: with a limit of 24, a list of 26 loses its last two. The size
    // check is needed because begin() plus the limit would run past the end of a shorter list.
    if (copy.lightStyles.size() > maxLightStyles) {
        copy.lightStyles.erase(copy.lightStyles.begin() + maxLightStyles, copy.lightStyles.end());
    }
    return copy;
}

Profile Configuration::globalProfile() const {
    const auto global = std::ranges::find_if(profiles, &Profile::isGlobal);
    if (global != profiles.end()) {
        return *global;
    }
    return Profile{}; // the nil identifier, global, nothing set
}

std::vector<Profile> Configuration::appProfiles() const {
    std::vector<Profile> result;
    std::ranges::copy_if(profiles, std::back_inserter(result),
                         [](const Profile& p) { return !p.isGlobal(); });
    return result;
}

const Profile* Configuration::profile(const Uuid& id) const {
    const auto found = std::ranges::find(profiles, id, &Profile::id);
    return found == profiles.end() ? nullptr : &*found;
}

const Profile* Configuration::profile(const std::optional<std::string>& bundleID) const {
    if (!bundleID) {
        return nullptr;
    }
    const auto found = std::ranges::find_if(profiles, [&](const Profile& p) { return p.applies(*bundleID); });
    return found == profiles.end() ? nullptr : &*found;
}

const Profile* Configuration::pinnedProfile() const {
    // A pin whose identifier matches no profile gives null, just as no pin does.
    return pinnedProfileID ? profile(*pinnedProfileID) : nullptr;
}

DictationLanguage
Configuration::effectiveDictationLanguage(std::span<const std::string> preferredLanguages) const {
    if (dictationLanguage) {
        return *dictationLanguage;
    }
    // The namespace is spelled out because the member of the same name hides the free function.
    return kestrune::dictationLanguage(language, preferredLanguages);
}

} // namespace kestrune
