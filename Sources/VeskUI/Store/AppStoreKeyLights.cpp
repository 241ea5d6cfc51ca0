/*
 * Works out which key colours apply now, words them for the interface, edits colour schemes and
 * time rules, and starts writes to the keyboard. The queries resolve from the same inputs: the
 * configuration, the front app if colours follow it, the key clock and any forced scheme. Edits
 * build a new configuration from the current one and hand it to apply. Forcing or releasing a
 * scheme changes no configuration, so those methods notify the scheduler and the follower
 * themselves. The methods from followContext down supply what the follower and the scheduler work
 * with.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/KeyLights/KeyLightResolver.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Store/AppStore.hpp"

namespace kestrune {

namespace {

// The locale in which times are written for the interface language.
std::string_view interfaceLocale() {
    switch (L10n::language()) {
    case AppLanguage::portuguese:
        return "pt_BR";
    case AppLanguage::spanish:
        return "es_ES";
    // System has no locale of its own here and is written as English.
    case AppLanguage::english:
    case AppLanguage::system:
        break;
    }
    return "en_US";
}

} // namespace

// When colours do not follow the app, the resolver gets no app at all, so switching apps cannot
// alter which scheme it finds.
std::optional<std::string> AppStore::scheduleFrontmostBundleID() const {
    if (!configuration.value().keyColorsFollowApp) {
        return std::nullopt;
    }
    return bundleIDOf(frontmostApp.value());
}

EffectiveKeyLights AppStore::effectiveKeyLights() const {
    return KeyLightResolver::effectiveScheme(configuration.value(), scheduleFrontmostBundleID(),
                                             time_.keyClock.now(), manualKeyLightOverride.value(),
                                             time_.calendar);
}

std::optional<Instant> AppStore::nextKeyLightChange() const {
    return nextLightsChange(time_.keyClock.now());
}

bool AppStore::isKeyLightScheduleInUse() const {
    return runtime_.isKeyLightScheduleInUse();
}

// A scheme in force names the subject before the app does. If the schedule is in use but yields no
// scheme, the search goes on to the front app, and that counts only while colours follow it.
std::optional<std::string> AppStore::keyLightSubjectName() const {
    if (isKeyLightScheduleInUse()) {
        if (std::optional<KeyLightScheme> scheme = effectiveKeyLights().scheme) {
            return scheme->name;
        }
    }
    if (configuration.value().keyColorsFollowApp && frontmostApp.value()) {
        return frontmostApp.value()->name;
    }
    return std::nullopt;
}

KeyLightPlan AppStore::keyLightPlan() const {
    return runtime_.keyLightPlan(time_.keyClock.now());
}

KeyLightPlan AppStore::explicitKeyLightPlan() const {
    return runtime_.explicitKeyLightPlan();
}

// Judged against the explicit plan, the same one applyKeyColors writes.
KeyLightsState AppStore::keyLightsState() const {
    return keyLights_.state(explicitKeyLightPlan());
}

KeyLightExplanation AppStore::keyLightExplanation() const {
    return KeyLightResolver::explain(configuration.value(), scheduleFrontmostBundleID(), time_.keyClock.now(),
                                     manualKeyLightOverride.value(), time_.calendar,
                                     configuration.value().keyLightSchedulingEnabled);
}

KeyLightNowBadge AppStore::keyLightNowBadge() const {
    // Without bands only a forced scheme ends by itself; the profile's own colours have no end.
    std::optional<Instant> until;
    if (configuration.value().keyLightSchedulingEnabled || manualKeyLightOverride.value()) {
        until = nextKeyLightChange();
    }
    return KeyLightLayerPresentation::badge(keyLightExplanation(), configuration.value(), until,
                                            time_.keyClock.now(), time_.calendar, interfaceLocale());
}

// Nothing when no schedule is in use. Otherwise the wording depends on where the colours come from
// and whether an end is known: a rule's scheme called Foco with a time text of 18:00 reads "Agora:
// Foco (até 18:00)" before translation, and "Agora: Foco" without an end.
std::optional<std::string> AppStore::keyLightNowSummary() const {
    if (!isKeyLightScheduleInUse()) {
        return std::nullopt;
    }
    const EffectiveKeyLights effective = effectiveKeyLights();
    const std::optional<Instant> next = nextKeyLightChange();
    // The scheme name and the time stay empty when there is none; the texts chosen for a missing
    // time do not use it.
    const std::string scheme = effective.scheme ? effective.scheme->name : std::string();
    const std::string time =
        next ? KeyLightNowSummary::timeText(*next, time_.keyClock.now(), time_.calendar, interfaceLocale())
             : std::string();
    switch (effective.source.kind()) {
    case KeyLightSource::Kind::rule:
        return next ? L10n::tr("Agora: %@ (até %@)", scheme, time) : L10n::tr("Agora: %@", scheme);
    case KeyLightSource::Kind::profileDefault:
        return next ? L10n::tr("Agora: cores padrão (próxima mudança %@)", time)
                    : L10n::tr("Agora: cores padrão");
    // A forced scheme leaves the switch for the return below, which also gives the function a
    // result on every path.
    case KeyLightSource::Kind::manual:
        break;
    }
    return next ? L10n::tr("Agora: %@ (forçado até %@)", scheme, time)
                : L10n::tr("Agora: %@ (forçado, até você soltar)", scheme);
}

void AppStore::applyKeyColors(KeyLightsStore::Done done) {
    keyLights_.apply(explicitKeyLightPlan(), std::move(done));
}

void AppStore::setKeyColor(const std::optional<KeyColor>& color, KeyControl control) {
    // Taken before the change, so the colour lands on the profile being edited, which is the
    // global one when the selected profile cannot be found.
    const Uuid profileID = selectedProfile().id;
    apply([&](const Configuration& current) { return settingKeyColor(current, color, control, profileID); });
}

std::optional<Uuid> AppStore::addKeyLightScheme(std::string_view name) {
    // Computed outside apply because the new identifier is needed as well. An equal configuration
    // means that nothing was added, so no identifier is returned. The change then ignores its
    // argument, which holds because nothing alters the configuration between the two steps.
    const AddedKeyLightScheme added = addingKeyLightScheme(configuration.value(), name, ids_);
    if (added.configuration == configuration.value()) {
        return std::nullopt;
    }
    apply([&](const Configuration&) { return added.configuration; });
    return added.schemeID;
}

std::optional<Uuid> AppStore::saveShownColorsAsScheme(std::string_view name) {
    AddedKeyLightScheme added = addingKeyLightScheme(configuration.value(), name, ids_);
    if (added.configuration == configuration.value()) {
        return std::nullopt;
    }
    // One change: the scheme and its colours together.
    for (const KeyLightAssignment& assignment :
         KeyLightPlan::shown(configuration.value(), selectedProfileID.value()).assignments) {
        // Each colour builds on the copy that already has the scheme and the earlier colours. With
        // three assignments, observers see one change instead of four, and never a scheme half
        // filled.
        added.configuration = settingKeyLightSchemeColor(added.configuration, assignment.color,
                                                         assignment.control, added.schemeID);
    }
    apply([&](const Configuration&) { return added.configuration; });
    return added.schemeID;
}

void AppStore::renameKeyLightScheme(const Uuid& schemeID, std::string_view name) {
    apply([&](const Configuration& current) { return renamingKeyLightScheme(current, schemeID, name); });
}

std::optional<Uuid> AppStore::duplicateKeyLightScheme(const Uuid& schemeID) {
    const std::optional<AddedKeyLightScheme> added =
        duplicatingKeyLightScheme(configuration.value(), schemeID, ids_);
    // Without a copy there is nothing to apply and no identifier to return.
    if (!added) {
        return std::nullopt;
    }
    apply([&](const Configuration&) { return added->configuration; });
    return added->schemeID;
}

void AppStore::removeKeyLightScheme(const Uuid& schemeID) {
    // Before the scheme goes, so that nothing ever resolves a forced scheme that no longer exists.
    if (manualKeyLightOverride.value() && manualKeyLightOverride.value()->schemeID == schemeID) {
        // Tells the scheduler only. The follower needs no call of its own here, since apply
        // informs it once the scheme is removed.
        clearManualOverride();
    }
    apply([&](const Configuration& current) { return removingKeyLightScheme(current, schemeID); });
}

void AppStore::setKeyLightSchemeColor(const std::optional<KeyColor>& color, KeyControl control,
                                      const Uuid& schemeID) {
    apply([&](const Configuration& current) {
        return settingKeyLightSchemeColor(current, color, control, schemeID);
    });
}

void AppStore::setKeyLightSchemeBrightness(const std::optional<int>& brightness, const Uuid& schemeID) {
    apply([&](const Configuration& current) {
        return settingKeyLightSchemeBrightness(current, brightness, schemeID);
    });
}

void AppStore::setKeyLightSchemeOtherKeys(const std::optional<OtherKeysLight>& otherKeys,
                                          const Uuid& schemeID) {
    apply([&](const Configuration& current) {
        return settingKeyLightSchemeOtherKeys(current, otherKeys, schemeID);
    });
}

// Adds a ready-made rule for the user to adjust: every day of the week, from 9:00 (540 minutes) to
// 18:00 (1080 minutes), with the first scheme in the list. A rule must point to a scheme, so
// without any scheme none is added. The identifier is returned only if the overload below accepted
// the rule.
std::optional<Uuid> AppStore::addScheduleRule(const Uuid& profileID) {
    const std::vector<KeyLightScheme>& schemes = configuration.value().keyLightSchemes;
    if (schemes.empty()) {
        return std::nullopt;
    }
    ScheduleRule rule;
    rule.id = ids_.next();
    // Both values lie within the 1440 minutes of a day, so the conversions have a result to
    // dereference.
    rule.start = *ClockTime::fromMinutes(9 * 60);
    rule.end = *ClockTime::fromMinutes(18 * 60);
    rule.days = {allCases<Weekday>().begin(), allCases<Weekday>().end()};
    rule.schemeID = schemes.front().id;
    if (!addScheduleRule(rule, profileID)) {
        return std::nullopt;
    }
    return rule.id;
}

bool AppStore::addScheduleRule(const ScheduleRule& rule, const Uuid& profileID) {
    Configuration added = addingScheduleRule(configuration.value(), rule, profileID);
    // The editing function refuses a rule by returning the configuration unchanged, and that is
    // how the caller learns of it.
    if (added == configuration.value()) {
        return false;
    }
    // The result is moved out inside the change, so the change may run only once and added must
    // not be read afterwards.
    apply([&](const Configuration&) { return std::move(added); });
    return true;
}

void AppStore::replaceScheduleRule(const ScheduleRule& rule, const Uuid& profileID) {
    apply([&](const Configuration& current) { return replacingScheduleRule(current, rule, profileID); });
}

void AppStore::removeScheduleRule(const Uuid& ruleID, const Uuid& profileID) {
    apply([&](const Configuration& current) { return removingScheduleRule(current, ruleID, profileID); });
}

void AppStore::moveScheduleRule(const Uuid& ruleID, const Uuid& profileID, int offset) {
    apply(
        [&](const Configuration& current) { return movingScheduleRule(current, ruleID, profileID, offset); });
}

// Shows one scheme regardless of the schedule. An unknown scheme is ignored, so an override starts
// out pointing to one that exists.
void AppStore::forceKeyLightScheme(const Uuid& schemeID) {
    const Configuration& current = configuration.value();
    if (keyLightScheme(current, schemeID) == nullptr) {
        return;
    }
    KeyLightManualOverride forced{schemeID, std::nullopt};
    if (current.keyLightSchedulingEnabled) {
        // With scheduling on, the force ends where the schedule itself would next change; no
        // override is passed, so an earlier force cannot shift that moment. If the only rule runs
        // from 9:00 to 18:00 and the force starts at 14:00, it expires at 18:00. With scheduling
        // off it has no expiry and lasts until released.
        forced.expiresAt = KeyLightResolver::nextEffectiveChange(
            current, scheduleFrontmostBundleID(), time_.keyClock.now(), std::nullopt, time_.calendar);
    }
    // The override is stored before anyone is told, because the scheduler and the follower resolve
    // the colours from it.
    manualKeyLightOverride.set(forced);
    runtime_.keyScheduler().manualOverrideDidChange();
    // With either setting on, the follower is active and takes up the change. With both off its
    // context reports it as off, so the colours are written directly.
    if (current.keyColorsFollowApp || current.keyLightSchedulingEnabled) {
        runtime_.keyFollower().scheduleDidChange();
    } else {
        applyKeyColors();
    }
}

// Does nothing without a forced scheme. With both settings off, only the override is cleared and
// no write is started here.
void AppStore::releaseForcedKeyLightScheme() {
    if (!manualKeyLightOverride.value()) {
        return;
    }
    clearManualOverride();
    const Configuration& current = configuration.value();
    if (current.keyColorsFollowApp || current.keyLightSchedulingEnabled) {
        runtime_.keyFollower().scheduleDidChange();
    }
}

void AppStore::clearManualOverride() {
    // The scheduler hears of it only if there was an override to clear.
    if (manualKeyLightOverride.set(std::nullopt)) {
        runtime_.keyScheduler().manualOverrideDidChange();
    }
}

// A snapshot of what the follower needs to decide on a write. Either setting turns it on, but only
// following the app makes it react to app changes: with scheduling alone, switching apps is no
// reason to write.
KeyColorFollowContext AppStore::followContext() const {
    const Configuration& current = configuration.value();
    KeyColorFollowContext context;
    context.isOn = current.keyColorsFollowApp || current.keyLightSchedulingEnabled;
    const AppStatus& now = status.value();
    // The services are asked only once the status allows a write at all.
    context.canWrite = now.missingPermissions().empty() && !now.isPaused && now.isDeviceConnected &&
                       services_.supportsLights() && services_.keyboardLastInputAt().has_value();
    context.appName = keyLightSubjectName();
    context.plan = keyLightPlan();
    context.reactsToAppChange = current.keyColorsFollowApp;
    return context;
}

std::optional<KeyColorFollowHost::Time> AppStore::keyboardLastInputAt() const {
    return services_.keyboardLastInputAt();
}

bool AppStore::isWritingKeyColors() const {
    return keyLights_.isApplying().value();
}

std::optional<KeyLightPlan> AppStore::lastAppliedPlan() const {
    return keyLights_.lastApplied().value();
}

// A recorded plan also clears the failure left by an earlier write, so the two are not shown
// together.
void AppStore::recordAppliedPlan(const KeyLightPlan& plan) {
    keyLights_.setLastApplied(plan);
    keyLights_.clearFailure();
}

// Goes straight to the services and not through keyLights_, so nothing is recorded here;
// recordAppliedPlan does that as a separate step.
void AppStore::writeKeyColors(const KeyLightPlan& plan,
                              std::move_only_function<void(KeyLightApplyResult)> done) {
    services_.applyKeyColors(plan, std::move(done));
}

bool AppStore::isSchedulingOn() const {
    return configuration.value().keyLightSchedulingEnabled;
}

// Resolves for the instant given and not for the present, so the plan matches the moment the
// caller asks about.
KeyLightPlan AppStore::currentLightsPlan(KeyLightScheduleHost::Time at) const {
    return runtime_.keyLightPlan(at);
}

// Counts the forced scheme, so its expiry can be the next change; forceKeyLightScheme leaves it
// out when it works out that expiry.
std::optional<KeyLightScheduleHost::Time> AppStore::nextLightsChange(KeyLightScheduleHost::Time after) const {
    return KeyLightResolver::nextEffectiveChange(configuration.value(), scheduleFrontmostBundleID(), after,
                                                 manualKeyLightOverride.value(), time_.calendar);
}

// Passes the scheduler's news on to the follower, which then looks at the colours again.
void AppStore::lightsScheduleDidChange() {
    runtime_.keyFollower().scheduleDidChange();
}

} // namespace kestrune
