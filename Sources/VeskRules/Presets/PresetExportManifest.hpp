#pragma once

// The personal items a preset file would carry (texts it types, addresses, paths and Shortcut names
// it opens or runs, the apps it names and its author), listed before the preset is exported.

#include "Platform/Values/EnumTable.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrune {

struct PresetDocument;

KESTRUNE_ENUM(PresetExportItemKind, typedText, address, shortcutName, path, author, appBundleID);

struct PresetExportItem {
    PresetExportItemKind kind = PresetExportItemKind::typedText;
    std::optional<std::string> place{}; // the key's short name; none for the preset's apps and author
    std::string text{};
    bool hasQuery = false;       // an address holding "?" or "#"
    bool hasCredentials = false; // an address naming a user or a password

    // "<kind>-<place>-<text>".
    std::string id() const;

    bool operator==(const PresetExportItem&) const = default;
};

struct PresetExportManifest {
    // The keys' items in control order, then the apps in their order, then the author.
    std::vector<PresetExportItem> items;

    // What the file would carry, with or without the risky actions.
    static PresetExportManifest of(const PresetDocument& document, bool includingRiskyActions);

    bool isEmpty() const { return items.empty(); }

    bool operator==(const PresetExportManifest&) const = default;
};

} // namespace kestrune
