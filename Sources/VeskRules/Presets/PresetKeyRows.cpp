/*
 * Builds the rows that show what a preset does on each key. For each key it first settles the
 * function's name, then compares the label with that name, and finally decides in which field a
 * useful label belongs. Whether the document's names are trusted affects both the app names and
 * the place of the label.
 */
#include "VeskRules/Presets/PresetKeyRows.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/AppIdentity.hpp"
#include "VeskRules/Catalog/ActionAssessment.hpp"
#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"

namespace kestrune {

namespace {

// Gives the label trimmed, and none when only blanks remain, so the caller never meets an empty
// one.
std::optional<std::string> shownLabel(const PresetDocument& document, KeyControl control) {
    const std::optional<std::string> label = document.keyLabel(control, L10n::language());
    if (!label) {
        return std::nullopt;
    }
    std::string trimmed = text::trimmed(*label);
    return trimmed.empty() ? std::nullopt : std::optional(std::move(trimmed));
}

// Renames only actions that open an app. The installed name wins even in a trusted document; the
// declared one survives only when no installed name is found and the document is trusted.
std::string functionName(const Action& action, const InstalledAppName& installedName,
                         bool trustsDeclaredNames) {
    const auto* open = action.as<Action::OpenApp>();
    if (open == nullptr) {
        return title(action);
    }
    AppReference app = open->app;
    if (std::optional<std::string> installed = installedName(app.bundleID)) {
        app.name = std::move(*installed);
    } else if (!trustsDeclaredNames) {
        app.name = AppIdentity::nameOrID(app.bundleID);
    }
    return title(Action::openApp(std::move(app)));
}

PresetKeyRow row(const PresetDocument& document, KeyControl control, const std::optional<Action>& action,
                 const InstalledAppName& installedName, bool trustsDeclaredNames) {
    PresetKeyRow row{control, action, "", "lightbulb", ActionRisk::safe, std::nullopt, std::nullopt};
    if (action) {
        row.actionText = functionName(*action, installedName, trustsDeclaredNames);
        row.symbolName = std::string(symbolName(*action));
        row.risk = risk(*action);
    }
    std::optional<std::string> label = shownLabel(document, control);
    // Needs the function's name settled above. Case is ignored, so "mute" beside "Mute" is
    // dropped; without an action the name is empty and the label stays.
    if (label && text::lowerCased(*label) == text::lowerCased(row.actionText)) {
        label.reset(); // it only repeats the function's name
    }
    if (trustsDeclaredNames && action && action->kind() == ActionKind::shortcut) {
        row.functionTitle = std::move(label);
    } else {
        row.authorLabel = std::move(label);
    }
    return row;
}

} // namespace

std::vector<PresetKeyRow> keyRows(const PresetDocument& document, const InstalledAppName& installedName,
                                  bool trustsDeclaredNames) {
    std::vector<PresetKeyRow> rows;
    for (const KeyControl control : allCases<KeyControl>()) {
        const auto action = document.keys.find(control);
        const bool hasAction = action != document.keys.end();
        // A label alone does not earn a row.
        if (!hasAction && !document.keyColors.contains(control)) {
            continue;
        }
        rows.push_back(row(document, control, hasAction ? std::optional(action->second) : std::nullopt,
                           installedName, trustsDeclaredNames));
    }
    return rows;
}

} // namespace kestrune
