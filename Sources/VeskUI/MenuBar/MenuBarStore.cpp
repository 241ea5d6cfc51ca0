/*
 * Answers the panel's questions by asking the running application at the time of the call. The
 * constructor ties the live state and the routines store to the same runtime, and configuration
 * changes made through the routines store go back by way of applyConfiguration().
 * keyLightNowBadge() first finds what decides the key colours, then until when, and leaves the
 * wording to the presentation.
 */
#include "VeskUI/MenuBar/MenuBarStore.hpp"

#include "VeskRules/Configuration/ConfigurationRoutines.hpp"
#include "VeskRules/KeyLights/KeyLightResolver.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Services/AppServices.hpp"

namespace kestrune {

MenuBarStore::MenuBarStore(AppRuntime& runtime, AppServices& services, UuidGenerator& ids,
                           const InterfaceTime& time, std::function<void()> presentHelp)
    : runtime_(runtime)
    , live_(runtime)
    , services_(services)
    , time_(time)
    , presentHelp_(std::move(presentHelp))
    , routines_(
          {runtime.configuration().observed(),
           [&runtime](const ConfigurationAccess::Change& change) { runtime.applyConfiguration(change); }},
          services, runtime.routineRuns(), ids, runtime.failureNotice) {}

void MenuBarStore::presentHelp() const {
    presentHelp_();
}

std::string MenuBarStore::deviceDisplayName() const {
    return kestrune::deviceDisplayName(runtime_.configuration().current());
}

KeyLightNowBadge MenuBarStore::keyLightNowBadge() const {
    const Configuration& configuration = runtime_.configuration().current();
    // One reading of the clock serves the explanation, the next change and the badge; separate
    // readings could fall on either side of a change and contradict each other.
    const Instant now = time_.keyClock.now();
    const KeyLightExplanation explanation = KeyLightResolver::explain(
        configuration, runtime_.keyColorsFrontmostBundleID(), now, runtime_.manualKeyLightOverride.value(),
        time_.calendar, configuration.keyLightSchedulingEnabled);
    // Without bands only a forced scheme ends by itself; the profile's own colours have no end.
    std::optional<Instant> until;
    if (configuration.keyLightSchedulingEnabled || runtime_.manualKeyLightOverride.value()) {
        until = runtime_.nextKeyLightChange(now);
    }
    return KeyLightLayerPresentation::badge(explanation, configuration, until, now, time_.calendar,
                                            L10n::locale());
}

} // namespace kestrune
