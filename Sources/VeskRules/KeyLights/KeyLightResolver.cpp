/*
 * Finds the key colours in force by evaluating five layers into a fixed stack and taking the first
 * that applies. Each query builds a Moment, lets StackBuilder fill the stack from the
 * configuration, and computes lights for the winner alone; explain also reports how every other
 * layer fared. The change queries gather the band edges and the override's expiry as candidates,
 * and nextEffectiveChange resolves the plan again at each one until it differs. Steps and matches
 * point at schemes and bands instead of copying them, so the configuration must outlive the stack.
 */
#include "VeskRules/KeyLights/KeyLightResolver.hpp"

#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace kestrune {

namespace {

// The instant being resolved; its wall time is read once, and only when a band asks for it.
class Moment {
public:
    // Keeps a reference to the calendar, which must outlive this object.
    Moment(Instant instant, const Calendar& calendar)
        : instant_(instant)
        , calendar_(calendar) {}

    Instant instant() const { return instant_; }
    const std::optional<WallTime>& wallTime() const {
        if (!wall_) {
            wall_ = calendar_.wallTime(instant_);
        }
        return *wall_;
    }

private:
    Instant instant_;
    const Calendar& calendar_;
    // The outer optional tells whether the calendar has been asked, the inner one is its answer.
    // An absent wall time is therefore remembered too and not asked for again. The cache is filled
    // from a const method without locking, so a Moment must not be shared between threads.
    mutable std::optional<std::optional<WallTime>> wall_;
};

// The two profiles in play.
struct Profiles {
    const Profile* app;  // may be absent
    const Profile& base; // the pinned profile, else the global one

    static Profiles of(const Configuration& configuration,
                       const std::optional<std::string>& frontmostBundleID) {
        const Profile* pinned = configuration.pinnedProfile();
        // A pinned profile leaves no app profile at all, even when the frontmost app has one, and
        // takes the place of the global profile as base.
        const Profile* app =
            pinned == nullptr && frontmostBundleID ? configuration.profile(frontmostBundleID) : nullptr;
        return {app, pinned != nullptr ? *pinned : ProfileResolver::globalProfile(configuration)};
    }
};

// One evaluated layer. Its lights are computed only when it wins: a scheme layer's from its scheme,
// a profile layer's by resolving that profile's colours. A layer that does not apply carries the
// base profile's.
struct Step {
    KeyLightLayerKind kind = KeyLightLayerKind::manual;
    std::optional<Uuid> profileID = std::nullopt;
    std::optional<Uuid> ruleID = std::nullopt;
    std::optional<Uuid> schemeID = std::nullopt;
    bool applies = false;
    KeyLightSkipReason skip = KeyLightSkipReason::noForce;
    const KeyLightScheme* scheme = nullptr;
    // A step without a scheme must replace this default with a source that names a profile,
    // because lights() dereferences the source's profile identifier.
    KeyLightSource source = KeyLightSource::manual();

    EffectiveKeyLights lights(const Configuration& configuration) const {
        if (scheme != nullptr) {
            // The scheme's own rule for the other keys goes first and the configuration's setting
            // fills in when it has none. Brightness has no such fallback: absent stays absent.
            return {source, *scheme, scheme->colors, scheme->otherKeys.value_or(configuration.otherKeysLight),
                    scheme->brightness};
        }
        const ResolvedBindings resolved = ProfileResolver::resolve(configuration, *source.profileID());
        KeyColorMap colors;
        // Every control with a colour is kept, the knob press included, unlike litAssignments of
        // the plan code.
        for (KeyControl control : allCases<KeyControl>()) {
            if (const auto color = resolved.color(control)) {
                colors.emplace(control, *color);
            }
        }
        return {source, std::nullopt, std::move(colors), configuration.otherKeysLight, std::nullopt};
    }
};

using Stack = std::array<Step, enumCount<KeyLightLayerKind>>;

// Both pointers refer into the configuration and are set whenever a match is returned.
struct MatchedRule {
    const ScheduleRule* rule;
    const KeyLightScheme* scheme;
};

// The first band of the profile in force at the moment whose scheme still exists; list order
// decides between overlapping bands.
std::optional<MatchedRule> matchingRule(const Profile& profile, const Configuration& configuration,
                                        const Moment& moment) {
    for (const ScheduleRule& rule : profile.scheduleRules) {
        if (!rule.isActive(moment.wallTime())) {
            continue;
        }
        // A band in force whose scheme is gone does not end the search. With band A from 9 to 17
        // pointing at a removed scheme and band B from 12 to 14 after it, 13:00 gives B.
        if (const KeyLightScheme* scheme = keyLightScheme(configuration, rule.schemeID)) {
            return MatchedRule{&rule, scheme};
        }
    }
    return std::nullopt;
}

// Holds references to all its arguments except the flag, so it is meant to be built and used
// within one call.
class StackBuilder {
public:
    StackBuilder(const Configuration& configuration, const std::optional<std::string>& frontmostBundleID,
                 const Moment& moment, const std::optional<KeyLightManualOverride>& manual, bool bandsOn)
        : configuration_(configuration)
        , frontmostBundleID_(frontmostBundleID)
        , profiles_(Profiles::of(configuration, frontmostBundleID))
        , moment_(moment)
        , manual_(manual)
        , bandsOn_(bandsOn) {}

    // Fills the slots in priority order. If the app rule comes first, they are manual, app bands,
    // app colours, base bands, default; if it comes second, base bands move to slot 1 and the app
    // pair to 2 and 3. The array has exactly five slots, so the rule order must name the app kind
    // once and one other kind once, or the writes would miss or overrun a slot.
    Stack build() const {
        Stack stack;
        std::size_t next = 0;
        stack[next++] = manualStep();
        for (LightRuleKind kind : effectiveLightRuleOrder(configuration_.keyLightPrecedence)) {
            if (kind == LightRuleKind::app) {
                stack[next++] = appScheduleStep();
                stack[next++] = appColorsStep();
            } else {
                stack[next++] = scheduleStep(KeyLightLayerKind::selectedSchedule, profiles_.base);
            }
        }
        // Starts from a skipped step because that already carries the base profile as its source.
        // The reason given is never shown, since a step that applies is not reported as skipped.
        Step base =
            skipped(KeyLightLayerKind::profileDefault, KeyLightSkipReason::noForce, profiles_.base.id);
        base.applies = true;
        stack[next] = base;
        return stack;
    }

private:
    Step skipped(KeyLightLayerKind kind, KeyLightSkipReason reason,
                 std::optional<Uuid> profileID = std::nullopt) const {
        Step step{.kind = kind, .profileID = profileID};
        step.skip = reason;
        step.source = KeyLightSource::profileDefault(profiles_.base.id);
        return step;
    }

    Step manualStep() const {
        if (!manual_) {
            return skipped(KeyLightLayerKind::manual, KeyLightSkipReason::noForce);
        }
        // An override that exists but has expired or lost its scheme reports forceEnded, while
        // noForce is kept for no override at all.
        const KeyLightScheme* scheme = keyLightScheme(configuration_, manual_->schemeID);
        if (!manual_->isActive(moment_.instant()) || scheme == nullptr) {
            return skipped(KeyLightLayerKind::manual, KeyLightSkipReason::forceEnded);
        }
        Step step{.kind = KeyLightLayerKind::manual, .schemeID = scheme->id, .applies = true};
        step.scheme = scheme;
        step.source = KeyLightSource::manual();
        return step;
    }

    // The order of the tests decides which reason is shown: a pinned profile rules out the app
    // whatever else is set. Following counts as off only when no app was passed either; an app
    // passed without a profile gives noAppProfile.
    KeyLightSkipReason noAppReason() const {
        if (configuration_.pinnedProfile() != nullptr) {
            return KeyLightSkipReason::pinnedProfile;
        }
        if (!frontmostBundleID_ && !configuration_.keyColorsFollowApp) {
            return KeyLightSkipReason::followAppOff;
        }
        return KeyLightSkipReason::noAppProfile;
    }

    // Shared by the app and base profiles. The reasons go from general to specific, and noBandNow
    // also covers a band that is in force but whose scheme no longer exists.
    Step scheduleStep(KeyLightLayerKind kind, const Profile& profile) const {
        if (!bandsOn_) {
            return skipped(kind, KeyLightSkipReason::scheduleOff, profile.id);
        }
        if (profile.scheduleRules.empty()) {
            return skipped(kind, KeyLightSkipReason::noBands, profile.id);
        }
        const auto match = matchingRule(profile, configuration_, moment_);
        if (!match) {
            return skipped(kind, KeyLightSkipReason::noBandNow, profile.id);
        }
        Step step{.kind = kind,
                  .profileID = profile.id,
                  .ruleID = match->rule->id,
                  .schemeID = match->scheme->id,
                  .applies = true};
        step.scheme = match->scheme;
        step.source = KeyLightSource::rule(profile.id, match->rule->id);
        return step;
    }

    Step appScheduleStep() const {
        if (profiles_.app == nullptr) {
            return skipped(KeyLightLayerKind::appSchedule, noAppReason());
        }
        return scheduleStep(KeyLightLayerKind::appSchedule, *profiles_.app);
    }

    Step appColorsStep() const {
        const Profile* app = profiles_.app;
        if (app == nullptr) {
            return skipped(KeyLightLayerKind::appColors, noAppReason());
        }
        // Only the key colours count here, so a profile with nothing but board colours is skipped.
        // The switch for time bands has no effect on this layer.
        if (app->keyColors.empty()) {
            return skipped(KeyLightLayerKind::appColors, KeyLightSkipReason::noOwnColors, app->id);
        }
        Step step{.kind = KeyLightLayerKind::appColors, .profileID = app->id, .applies = true};
        step.source = KeyLightSource::profileDefault(app->id);
        return step;
    }

    const Configuration& configuration_;
    const std::optional<std::string>& frontmostBundleID_;
    Profiles profiles_;
    const Moment& moment_;
    const std::optional<KeyLightManualOverride>& manual_;
    bool bandsOn_;
};

// Returns a reference into the stack, which must outlive it. The dereference needs no end check as
// long as build marks the last step as applying.
const Step& winner(const Stack& stack) {
    // The profile default layer always applies.
    return *std::ranges::find_if(stack, &Step::applies);
}

KeyLightPlan planAt(const Configuration& configuration, const std::optional<std::string>& frontmostBundleID,
                    Instant instant, const std::optional<KeyLightManualOverride>& manual,
                    const Calendar& calendar) {
    return KeyLightResolver::effectiveScheme(configuration, frontmostBundleID, instant, manual, calendar)
        .plan();
}

// The bands of the app profile, then the base profile, whose scheme exists.
std::vector<ScheduleRule> bandsInPlay(const Configuration& configuration,
                                      const std::optional<std::string>& frontmostBundleID) {
    const Profiles profiles = Profiles::of(configuration, frontmostBundleID);
    std::vector<ScheduleRule> bands;
    for (const Profile* profile : {profiles.app, &profiles.base}) {
        if (profile == nullptr) {
            continue;
        }
        // A band without its scheme can never win in matchingRule, so its edges would only be
        // useless candidates.
        std::ranges::copy_if(profile->scheduleRules, std::back_inserter(bands),
                             [&](const ScheduleRule& rule) {
                                 return keyLightScheme(configuration, rule.schemeID) != nullptr;
                             });
    }
    return bands;
}

// The earlier of the next band edge and the override's expiry, when that still lies ahead.
std::optional<Instant> nextCandidate(const std::vector<ScheduleRule>& bands, Instant after,
                                     const std::optional<KeyLightManualOverride>& manual,
                                     const Calendar& calendar) {
    std::optional<Instant> next = ScheduleRule::nextChange(bands, after, calendar);
    // The strict comparison keeps an expiry equal to the cursor from being returned again, which
    // would stall the search. With a band edge at 17:00 and an expiry at 16:30, searching from
    // 16:00 gives 16:30 and from there 17:00.
    if (manual && manual->expiresAt && after < *manual->expiresAt) {
        next = next ? std::min(*next, *manual->expiresAt) : *manual->expiresAt;
    }
    return next;
}

} // namespace

EffectiveKeyLights KeyLightResolver::effectiveScheme(const Configuration& configuration,
                                                     const std::optional<std::string>& frontmostBundleID,
                                                     Instant now,
                                                     const std::optional<KeyLightManualOverride>& manual,
                                                     const Calendar& calendar) {
    const Moment moment(now, calendar);
    // Passes true whatever the configuration's scheduling setting says; KeyLightPlan::effective
    // checks that setting before coming here.
    const Stack stack = StackBuilder(configuration, frontmostBundleID, moment, manual, true).build();
    return winner(stack).lights(configuration);
}

KeyLightExplanation KeyLightResolver::explain(const Configuration& configuration,
                                              const std::optional<std::string>& frontmostBundleID,
                                              Instant now,
                                              const std::optional<KeyLightManualOverride>& manual,
                                              const Calendar& calendar, bool bandsOn) {
    const Moment moment(now, calendar);
    const Stack stack = StackBuilder(configuration, frontmostBundleID, moment, manual, bandsOn).build();
    const Step& active = winner(stack);
    KeyLightExplanation explanation;
    for (const Step& step : stack) {
        // The winner is recognised by address, as other steps may apply too. Steps that apply and
        // are not the winner all lie below it, because the winner is the first one, so they are
        // covered.
        const KeyLightLayerStatus status = &step == &active ? KeyLightLayerStatus::active()
                                           : step.applies   ? KeyLightLayerStatus::covered()
                                                            : KeyLightLayerStatus::skipped(step.skip);
        explanation.layers.push_back({step.kind, status, step.profileID, step.ruleID, step.schemeID});
    }
    // One layer was added per step in stack order, so the winner's offset in the stack is also its
    // index in the list.
    explanation.active = explanation.layers[static_cast<std::size_t>(&active - stack.data())];
    explanation.lights = active.lights(configuration);
    return explanation;
}

std::optional<Instant> KeyLightResolver::nextChange(const Configuration& configuration,
                                                    const std::optional<std::string>& frontmostBundleID,
                                                    Instant after,
                                                    const std::optional<KeyLightManualOverride>& manual,
                                                    const Calendar& calendar) {
    // An edge may leave the colours as they are, for instance when a higher layer covers the band.
    // The override's expiry counts here even if its scheme no longer exists.
    return nextCandidate(bandsInPlay(configuration, frontmostBundleID), after, manual, calendar);
}

std::optional<Instant> KeyLightResolver::nextEffectiveChange(
    const Configuration& configuration, const std::optional<std::string>& frontmostBundleID, Instant after,
    const std::optional<KeyLightManualOverride>& manual, const Calendar& calendar) {
    // The bands in play stay the same at every candidate, so they are gathered once.
    const std::vector<ScheduleRule> bands = bandsInPlay(configuration, frontmostBundleID);
    const KeyLightPlan current = planAt(configuration, frontmostBundleID, after, manual, calendar);
    Instant cursor = after;
    // Weekly bands can supply edges without end while nothing visible changes, as under a forced
    // scheme that has no expiry, so the search needs a limit. An absent result therefore means
    // either no further candidate or 200 without a difference.
    for (int candidates = 0; candidates < maxChangeCandidates; ++candidates) {
        const auto candidate = nextCandidate(bands, cursor, manual, calendar);
        if (!candidate) {
            return std::nullopt;
        }
        // Plans are compared, not sources, so passing from one layer to another that gives an
        // equal plan is no change. Every earlier candidate matched the starting plan, so the first
        // difference is the first visible change among them.
        if (planAt(configuration, frontmostBundleID, *candidate, manual, calendar) != current) {
            return candidate;
        }
        cursor = *candidate;
    }
    return std::nullopt;
}

} // namespace kestrune
