#pragma once

// The project's web pages behind the about and help links, each of them optional, and the
// technical details a user copies into a problem report.

#include "Platform/Session/OsRelease.hpp"
#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"
#include "VeskUI/Services/AppVersion.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrune {

KESTRUNE_ENUM(AboutLink, help, feedback, support);

// Where a link leads: a web page, or the main window's help.
class AboutDestination {
public:
    struct Help {
        bool operator==(const Help&) const = default;
    };
    static AboutDestination web(std::string address) { return AboutDestination(std::move(address)); }
    static AboutDestination help() { return AboutDestination(Help{}); }

    bool isHelp() const { return std::holds_alternative<Help>(value_); }
    // None for the help.
    const std::string* address() const { return std::get_if<std::string>(&value_); }

    bool operator==(const AboutDestination&) const = default;

private:
    explicit AboutDestination(std::variant<Help, std::string> value)
        : value_(std::move(value)) {}

    std::variant<Help, std::string> value_;
};

struct AboutLinks {
    std::optional<std::string> site;
    std::optional<std::string> support;
    std::optional<std::string> feedback;
    std::optional<std::string> privacy;
    std::optional<std::string> terms;

    // The five pages on the project's own site: its root, support, feedback, privacy and terms.
    static const AboutLinks& shipped();
    // Each address kept only when it is an https address, trimmed.
    static AboutLinks make(const std::optional<std::string>& site, const std::optional<std::string>& support,
                           const std::optional<std::string>& feedback,
                           const std::optional<std::string>& privacy,
                           const std::optional<std::string>& terms);
    // The address to keep: trimmed, refused as the open-address actions refuse it, and only https.
    static std::optional<std::string> httpsAddress(const std::optional<std::string>& typed);

    // None when the link's page is absent; the help is always there.
    std::optional<AboutDestination> destination(AboutLink link) const;
    // The links that lead somewhere, in the order of `AboutLink`.
    std::vector<AboutLink> items() const;

    bool operator==(const AboutLinks&) const = default;
};

struct FeedbackSummary {
    AppVersion version;
    // The system's name and version, as `systemLabel` words them.
    std::string system;
    std::optional<DeviceIdentity> device;

    // The name, then the version: major and minor (".0" when only a major is given), the patch only
    // when it is not 0; a version that is not dotted numbers is shown as written.
    static std::string systemLabel(const OsRelease& release);
    // "VVVV:PPPP" in upper-case hexadecimal, at least four digits each; a translated sentence when no
    // keyboard is chosen.
    static std::string deviceLabel(const std::optional<DeviceIdentity>& device);
    // The summary of this program and this system for the keyboard.
    static FeedbackSummary current(std::optional<DeviceIdentity> device);

    // Three translated lines: the app, the system and the keyboard.
    std::string text() const;

    bool operator==(const FeedbackSummary&) const = default;
};

} // namespace kestrune
