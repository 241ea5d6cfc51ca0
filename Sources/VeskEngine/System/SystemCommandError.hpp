#pragma once

#include "Platform/Values/TaggedValue.hpp"
#include "VeskEngine/WindowFailure.hpp"
#include "VeskRules/Translation.hpp"

#include <string>
#include <utility>
#include <variant>

namespace kestrune {

// Why a system command could not be carried out. `message()` is the sentence for the user, in the
// language in force.
class SystemCommandError {
public:
    enum class Kind {
        automationDenied,
        systemRefused,
        noFinderFolder,
        noSelection,
        clipboardHasNoText,
        clipboardHasNoURL,
        selectionTooLong,
        clipboardUnreadable,
        selectionNotShared,
        unsupportedOnThisMac,
        couldNotOpen,
    };

    // `app` names the service that refused to be controlled.
    static SystemCommandError automationDenied(std::string app) {
        return {Kind::automationDenied, std::move(app)};
    }
    // `detail` is technical and shown untranslated: "status 1", "org.freedesktop.DBus.Error.Failed".
    static SystemCommandError systemRefused(std::string detail) {
        return {Kind::systemRefused, std::move(detail)};
    }
    static SystemCommandError noFinderFolder() { return {Kind::noFinderFolder, {}}; }
    static SystemCommandError noSelection() { return {Kind::noSelection, {}}; }
    static SystemCommandError clipboardHasNoText() { return {Kind::clipboardHasNoText, {}}; }
    static SystemCommandError clipboardHasNoURL() { return {Kind::clipboardHasNoURL, {}}; }
    static SystemCommandError selectionTooLong() { return {Kind::selectionTooLong, {}}; }
    // The clipboard, or the selection, may hold text but it did not come: `detail` is technical,
    // as for `systemRefused`.
    static SystemCommandError clipboardUnreadable(std::string detail) {
        return {Kind::clipboardUnreadable, std::move(detail)};
    }
    // The desktop gives no client the text selected now.
    static SystemCommandError selectionNotShared() { return {Kind::selectionNotShared, {}}; }
    // This desktop offers no way to carry the command out.
    static SystemCommandError unsupportedOnThisMac() { return {Kind::unsupportedOnThisMac, {}}; }
    static SystemCommandError couldNotOpen() { return {Kind::couldNotOpen, {}}; }

    Kind kind() const { return kind_; }
    const std::string& payload() const { return payload_; }

    std::string message() const;

    bool operator==(const SystemCommandError&) const = default;

private:
    SystemCommandError(Kind kind, std::string payload)
        : kind_(kind)
        , payload_(std::move(payload)) {}

    Kind kind_;
    std::string payload_;
};

struct SystemStrings {
    // What a command that this desktop offers no way for answers: the window commands' sentence.
    static constexpr std::string_view unsupported = WindowStrings::unsupported;

    // The failures above and the notices of the system commands.
    static TranslationTable table();
    // Registers the table with the translator once per process.
    static void registered();
    // Translates a text of the table, registering it first.
    static std::string tr(std::string_view source);
};

} // namespace kestrune
