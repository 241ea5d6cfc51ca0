/*
 * Words a follower state passed in by the caller and keeps nothing between calls. Each function
 * branches on the kind, then adds the app name or passes on the message the state carries. The
 * schedule-aware status line handles the kinds it words differently and falls back to the plain
 * one, while the short label has its own set of phrases.
 */
#include "VeskUI/Lights/KeyColorFollowWords.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskRuntime/KeyLights/KeyColorFollowText.hpp"
#include "VeskUI/Lights/KeyLightSchemeText.hpp"
#include "VeskUI/Lights/LightsText.hpp"

namespace kestrune {

namespace {

// An empty name counts as none.
std::string withName(const std::optional<std::string>& name, std::string_view named,
                     std::string_view unnamed) {
    // With the name "Editor", the key for "Following the app: %@" gives "Following the app:
    // Editor"; without a name, the other key gives a sentence that has no gap.
    if (name && !name->empty()) {
        return L10n::tr(named, *name);
    }
    return L10n::tr(unnamed);
}

} // namespace

// Following and waiting share one sentence, so the reader can't tell them apart here. Limited and
// failed return the state's own message untranslated, so it must already be in words.
std::optional<std::string> KeyColorFollowWords::statusText(const KeyColorFollowState& state) {
    using Text = KeyColorFollowText;
    using Kind = KeyColorFollowState::Kind;
    switch (state.kind()) {
    case Kind::following:
    case Kind::waiting:
        return withName(state.appName(), Text::followingApp, Text::followingFrontmostApp);
    case Kind::applying:
        return withName(state.appName(), Text::writingColorsOf, Text::writingColors);
    case Kind::applied:
        return withName(state.appName(), Text::appliedColorsOf, Text::appliedToKeyboard);
    case Kind::limited:
    case Kind::failed:
        return state.message();
    case Kind::off:
        return std::nullopt;
    case Kind::deferredByTyping:
        return L10n::tr(Text::deferredByTyping);
    case Kind::asleep:
        return L10n::tr(Text::keyboardAsleep);
    case Kind::notReady:
        return L10n::tr(Text::notReady);
    }
    return std::nullopt;
}

// With the schedule on, a following state without an app name gets the general schedule sentence,
// while an applied one reaches the default and reads as it does without a schedule.
std::optional<std::string> KeyColorFollowWords::statusText(const KeyColorFollowState& state,
                                                           bool schedulingOn) {
    if (!schedulingOn) {
        return statusText(state);
    }
    using Text = KeyLightSchemeText;
    using Kind = KeyColorFollowState::Kind;
    switch (state.kind()) {
    case Kind::following:
    case Kind::waiting:
        return withName(state.appName(), Text::followingScheduleOf, Text::followingSchedule);
    // The hourly limit is recognised by its translated sentence, so the message has to be in the
    // current language to be reworded.
    case Kind::limited:
        // Only the follower's own share is reworded; a budget sentence of the services stays as it is.
        if (state.message() == L10n::tr(KeyColorFollowText::hourlyLimit)) {
            return L10n::tr(Text::hourlyLimit);
        }
        return state.message();
    case Kind::deferredByTyping:
        return L10n::tr(Text::deferredByTyping);
    case Kind::asleep:
        return L10n::tr(Text::keyboardAsleep);
    default:
        return statusText(state);
    }
}

std::optional<std::string> KeyColorFollowWords::shortLabel(const KeyColorFollowState& state,
                                                           bool schedulingOn) {
    using Kind = KeyColorFollowState::Kind;
    // The enum's raw value is the translation key.
    const auto words = [](LightsText text) { return L10n::tr(rawValue(text)); };
    switch (state.kind()) {
    case Kind::following:
    case Kind::waiting:
        if (schedulingOn) {
            return words(LightsText::followingSchedule);
        }
        return withName(state.appName(), rawValue(LightsText::followingApp), rawValue(LightsText::following));
    case Kind::applying:
        return words(LightsText::saving);
    case Kind::applied:
        return withName(state.appName(), rawValue(LightsText::appliedApp), rawValue(LightsText::applied));
    // Unlike the status line, this gives fixed words whatever limit the message describes.
    case Kind::limited:
        return words(LightsText::hourlyLimit);
    case Kind::failed:
        return state.message();
    case Kind::off:
        return std::nullopt;
    case Kind::deferredByTyping:
        return words(LightsText::deferredByTyping);
    case Kind::asleep:
        return words(LightsText::asleep);
    case Kind::notReady:
        return words(LightsText::stopped);
    }
    return std::nullopt;
}

} // namespace kestrune
