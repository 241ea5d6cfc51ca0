#pragma once

// The safety review of a preset that comes from outside: what it really does next to what it
// claims. Apps are named as installed on this computer, each risky key or knob mode gets a line
// with its real action beside the author's label, and the review warns when a declared app name
// does not match the installed one or when the preset types into a terminal.

#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/Presets/PresetRisk.hpp"

#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

struct PresetDocument;
struct ReviewedRisk;

// The name of the installed app with a bundle identifier, or none when no such app is installed.
using InstalledAppName = std::function<std::optional<std::string>(std::string_view bundleID)>;

struct PresetTargetApp {
    std::string bundleID;
    std::string declaredName;
    std::optional<std::string> installedName;

    const std::string& id() const { return bundleID; }
    bool isVerified() const { return installedName.has_value(); }
    // The installed name, else the app's own name for a macOS identifier, else the identifier; never
    // the declared name.
    std::string shownName() const;
    // Whether the app, or a counterpart that takes the same keys, can be installed here.
    bool existsOnLinux() const;
    // Whether the app is shown by its identifier, which is then set in a monospaced face.
    bool isShownByID() const;
    bool nameDiffers() const;
    // "Abre o app <installed> (<Linux identifier>)", "Abre o app <name> (não instalado)" or "Abre o
    // app <name> (não existe no Linux)", in the language in force; a macOS identifier never shows.
    std::string openSentence() const;

    // A loose match of a declared name with an installed one: case, accents and spacing ignored,
    // and a prefix or a run of whole words of at least 3 characters is enough.
    static bool namesAgree(std::string_view declared, std::string_view installed);

    static PresetTargetApp of(const AppReference& app, const InstalledAppName& installedName);

    bool operator==(const PresetTargetApp&) const = default;
};

struct PresetReviewLine {
    PresetRiskItem item;
    std::string realAction;
    std::optional<std::string> authorLabel; // in the language in force
    std::optional<PresetTargetApp> target;  // the app an open-app action opens

    std::string id() const { return item.id(); }
    // The line as every review sheet draws a risk (ReviewedRisk.hpp).
    ReviewedRisk reviewed() const;

    bool operator==(const PresetReviewLine&) const = default;
};

struct PresetReviewContent {
    std::vector<PresetTargetApp> targets; // the preset's apps, in order
    std::vector<PresetReviewLine> lines;  // one per risk item
    bool typesIntoTerminal = false;

    // The apps counted as terminals, by bundle identifier.
    static const std::set<std::string, std::less<>>& terminalBundleIDs();
    // One of those, or a Linux build of one (AppIdentity).
    static bool isTerminal(std::string_view bundleID);

    static PresetReviewContent make(const PresetDocument& document, const InstalledAppName& installedName);
    // Some identifier is a terminal's and some action types a non-empty text or dictates.
    static bool typesIntoTerminalApps(std::span<const std::string> bundleIDs,
                                      std::span<const Action> actions);

    bool hasNameMismatch() const;
    bool needsAttention() const { return !lines.empty() || hasNameMismatch() || typesIntoTerminal; }

    bool operator==(const PresetReviewContent&) const = default;
};

} // namespace kestrune
