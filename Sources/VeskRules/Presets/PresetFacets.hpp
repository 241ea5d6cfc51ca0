#pragma once

// What the gallery filters presets by: what a preset offers, the working context of its category,
// and the tools (apps and known web services) it is made for.

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/Presets/PresetCategory.hpp"

#include <cstddef>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

struct PresetDocument;

KESTRUNE_ENUM(PresetContentKind, shortcuts, knob, style, recipe);

std::string_view sourceTitle(PresetContentKind kind);
std::string title(PresetContentKind kind);
std::string_view symbolName(PresetContentKind kind);

// The six working contexts of the gallery, each the category of the same name.
KESTRUNE_ENUM(PresetContext, work, meetings, development, design, media, games);

PresetCategory category(PresetContext context);
std::string title(PresetContext context);
std::string_view symbolName(PresetContext context);
// The context of the same name; none for the categories that have none.
std::optional<PresetContext> context(PresetCategory category);

// The web services that have built-in presets, in the order every matcher tries them.
KESTRUNE_ENUM(PresetService, googleSheets, googleDocs, googleSlides, gmail, googleMeet, notion, hubspot,
              chatGPT, claude, figma, granola);

struct PresetServiceInfo {
    std::string_view sourceTitle; // never translated
    std::span<const std::string_view> presetIDs;
    std::span<const std::string_view> bundleIDs; // the service's own desktop apps
    bool hasBundledLogo = false;
};

const PresetServiceInfo& info(PresetService service);
// "service:googleSheets".
std::string toolID(PresetService service);

struct PresetServices {
    // The service whose title is the name, ignoring case and surrounding spaces and tabs.
    static std::optional<PresetService> matching(std::string_view profileName);
    // The service whose desktop app has exactly this identifier.
    static std::optional<PresetService> matchingBundleID(std::string_view bundleID);
    // The service of a built-in preset's identifier, else that of the preset's one app.
    static std::optional<PresetService> matching(const PresetDocument& document);
};

// An app ("app:<bundle identifier>", its declared name) or a web service ("service:<case>", its title).
struct PresetTool {
    std::string id;
    std::string name;

    bool operator==(const PresetTool&) const = default;
};

std::set<PresetContentKind> contentKinds(const PresetDocument& document);
std::vector<PresetTool> tools(const PresetDocument& document);

// A tool with the number of presets that use it.
struct PresetToolCount {
    PresetTool tool;
    std::size_t count = 0;

    const std::string& id() const { return tool.id; }

    bool operator==(const PresetToolCount&) const = default;
};

struct PresetBrowse {
    // Every tool of the presets once (the first name seen for an identifier stays), by name.
    static std::vector<PresetTool> tools(std::span<const PresetDocument> documents);
    // Every tool of the presets once (the first seen for an identifier stays), most used first;
    // equally used tools in the order the presets first name them.
    static std::vector<PresetToolCount> rankedTools(std::span<const PresetDocument> documents);
};

} // namespace kestrune
