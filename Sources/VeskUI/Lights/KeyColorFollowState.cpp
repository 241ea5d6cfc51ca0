/*
 * Turns the follower's state, held as a variant, into translated text of two lengths. The kind
 * picks the sentence, while the app name and message are read from whichever alternative is held.
 * The status line for schedules rewords some kinds and leaves the rest to the plain one, so a
 * change to the plain wording can show in both.
 */
#include "VeskUI/Lights/KeyColorFollowState.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Lights/KeyColorFollowText.hpp"
#include "VeskUI/Lights/KeyLightSchemeText.hpp"
#include "VeskUI/Lights/LightsText.hpp"

namespace kestrune {

namespace {

// An empty name counts as none.
std::string withName(const std::optional<std::string>& name, std::string_view named,
                     std::string_view unnamed) {
    if (name && !name->empty()) {
        return L10n::tr(named, *name);
    }
    return L10n::tr(unnamed);
}

} // namespace

// The test for an appName field happens at compile time for each alternative, so a new one that
// has the field needs no change here. Renaming the field would still compile, and the name would
// silently be missing.
std::optional<std::string> KeyColorFollowState::appName() const {
    return std::visit(
        [](const auto& state) -> std::optional<std::string> {
            if constexpr (requires { state.appName; }) {
                return state.appName;
            } else {
                return std::nullopt;
            }
        },
        value_);
}

// An alternative without a message gives an empty string, which callers can't tell from an empty
// message; the texts below ask for it only when limited or failed.
std::string KeyColorFollowState::message() const {
    return std::visit(
        [](const auto& state) -> std::string {
            if constexpr (requires { state.message; }) {
                return state.message;
            } else {
                return {};
            }
        },
        value_);
}

std::optional<std::string> KeyColorFollowState::statusText() const {
    using Text = KeyColorFollowText;
    switch (kind()) {
    case Kind::following:
    case Kind::waiting:
        return withName(appName(), Text::followingApp, Text::followingFrontmostApp);
    case Kind::applying:
        return withName(appName(), Text::writingColorsOf, Text::writingColors);
    case Kind::applied:
        return withName(appName(), Text::appliedColorsOf, Text::appliedToKeyboard);
    case Kind::limited:
    case Kind::failed:
        return message();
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

std::optional<std::string> KeyColorFollowState::statusText(bool schedulingOn) const {
    if (!schedulingOn) {
        return statusText();
    }
    using Text = KeyLightSchemeText;
    switch (kind()) {
    case Kind::following:
    case Kind::waiting:
        return withName(appName(), Text::followingScheduleOf, Text::followingSchedule);
    // The comparison is between translated sentences, so it matches only a message worded in the
    // current language.
    case Kind::limited:
        // Only the follower's own share is reworded; a budget sentence of the services stays as it is.
        if (message() == L10n::tr(KeyColorFollowText::hourlyLimit)) {
            return L10n::tr(Text::hourlyLimit);
        }
        return message();
    case Kind::deferredByTyping:
        return L10n::tr(Text::deferredByTyping);
    case Kind::asleep:
        return L10n::tr(Text::keyboardAsleep);
    // Applying, applied, failed, off and not ready read the same with or without a schedule.
    default:
        return statusText();
    }
}

// Scheduling changes only following and waiting, where it also drops the app name. A failure has
// no shorter form and returns its whole message.
std::optional<std::string> KeyColorFollowState::shortLabel(bool schedulingOn) const {
    const auto words = [](LightsText text) { return L10n::tr(rawValue(text)); };
    switch (kind()) {
    case Kind::following:
    case Kind::waiting:
        if (schedulingOn) {
            return words(LightsText::followingSchedule);
        }
        return withName(appName(), rawValue(LightsText::followingApp), rawValue(LightsText::following));
    case Kind::applying:
        return words(LightsText::saving);
    case Kind::applied:
        return withName(appName(), rawValue(LightsText::appliedApp), rawValue(LightsText::applied));
    case Kind::limited:
        return words(LightsText::hourlyLimit);
    case Kind::failed:
        return message();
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
