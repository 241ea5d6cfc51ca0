#pragma once

#include <string>
#include <utility>
#include <variant>

namespace kestrune {

// A failure of an action that the user is told about. `message()` is the only way the rest of the
// program reads one.
class ActionFailure {
public:
    enum class Kind {
        appNotFound,
        pathNotFound,
        invalidURL,
        noAppForURL,
        forbiddenURLScheme,
        shortcutFailed,
        lightsFailed,
        routineBusy,
        commandFailed,
        accessibilityDenied,
        routineNotFound,
        notAvailable,
        cannotType,
    };

    static ActionFailure appNotFound(std::string name) { return {Kind::appNotFound, std::move(name)}; }
    static ActionFailure pathNotFound(std::string path) { return {Kind::pathNotFound, std::move(path)}; }
    static ActionFailure invalidURL(std::string text) { return {Kind::invalidURL, std::move(text)}; }
    // A valid address that the desktop has no application to open.
    static ActionFailure noAppForURL(std::string address) { return {Kind::noAppForURL, std::move(address)}; }
    static ActionFailure forbiddenURLScheme(std::string scheme) {
        return {Kind::forbiddenURLScheme, std::move(scheme)};
    }
    static ActionFailure shortcutFailed(std::string name) { return {Kind::shortcutFailed, std::move(name)}; }
    // `sentence` is shown as it is: the lighting bridge has already translated it.
    static ActionFailure lightsFailed(std::string sentence) {
        return {Kind::lightsFailed, std::move(sentence)};
    }
    static ActionFailure routineBusy(std::string name) { return {Kind::routineBusy, std::move(name)}; }
    static ActionFailure commandFailed(std::string detail) {
        return {Kind::commandFailed, std::move(detail)};
    }
    static ActionFailure accessibilityDenied() { return {Kind::accessibilityDenied, {}}; }
    static ActionFailure routineNotFound() { return {Kind::routineNotFound, {}}; }
    static ActionFailure notAvailable() { return {Kind::notAvailable, {}}; }
    // A character (as UTF-8) that the keyboard layout in force cannot give.
    static ActionFailure cannotType(std::string character) {
        return {Kind::cannotType, std::move(character)};
    }

    Kind kind() const { return kind_; }
    // The text the case carries; empty for the three cases without one.
    const std::string& payload() const { return payload_; }

    // The sentence for the user. Five cases exist in Portuguese only and read the same in every
    // language; the rest follow the language in force.
    std::string message() const;

    bool operator==(const ActionFailure&) const = default;

private:
    ActionFailure(Kind kind, std::string payload)
        : kind_(kind)
        , payload_(std::move(payload)) {}

    Kind kind_;
    std::string payload_;
};

} // namespace kestrune
