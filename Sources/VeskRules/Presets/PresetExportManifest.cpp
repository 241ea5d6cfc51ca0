/*
 * Builds the list of personal items in a preset before it is exported. The document is first
 * reduced to what would be carried, then its keys, apps and author are turned into items in that
 * order. Texts are put in a trimmed or visible form where needed, so an item may differ from the
 * stored value.
 */
#include "VeskRules/Presets/PresetExportManifest.hpp"

#include "Platform/Text/Text.hpp"
#include "Platform/Text/Url.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"
#include "VeskRules/Presets/PresetRisk.hpp"
#include "VeskRules/Safety/TextSafety.hpp"

namespace kestrune {

namespace {

// An address that cannot be parsed counts as having no credentials.
bool hasCredentials(std::string_view address) {
    const std::optional<Url> url = Url::parse(address);
    return url && url->userInfo().has_value();
}

// Gives at most one item for a key. Kinds not tested here, and typing actions with an empty text,
// give none.
std::optional<PresetExportItem> exportItem(const Action& action, KeyControl control) {
    std::string place(label(control));
    if (const auto* open = action.as<Action::OpenApp>()) {
        return PresetExportItem{PresetExportItemKind::appBundleID, place, open->app.bundleID};
    }
    if (const auto* path = action.as<Action::OpenPath>()) {
        return PresetExportItem{PresetExportItemKind::path, place, TextSafety::visibleForm(path->path)};
    }
    if (const auto* url = action.as<Action::OpenURL>()) {
        std::string address = text::trimmed(url->address);
        // Both flags are computed before the item is built, because the address is moved into it
        // ahead of them and would no longer hold its text. The first flag is a plain character
        // search, so it works even on an address that does not parse.
        const bool query = address.find_first_of("?#") != std::string::npos;
        const bool credentials = hasCredentials(address);
        return PresetExportItem{PresetExportItemKind::address, place, std::move(address), query, credentials};
    }
    if (const auto* shortcut = action.as<Action::RunShortcut>()) {
        return PresetExportItem{PresetExportItemKind::shortcutName, place,
                                TextSafety::visibleForm(shortcut->name)};
    }
    if (const auto* typing = action.as<Action::TypeText>(); typing && !typing->text.empty()) {
        return PresetExportItem{PresetExportItemKind::typedText, place,
                                TextSafety::visibleForm(typing->text)};
    }
    return std::nullopt;
}

} // namespace

std::string PresetExportItem::id() const {
    // A missing place leaves two hyphens together, as in "appBundleID--notion.id".
    return std::string(rawValue(kind)) + "-" + place.value_or("") + "-" + text;
}

PresetExportManifest PresetExportManifest::of(const PresetDocument& document, bool includingRiskyActions) {
    // Filtering a copy up front keeps the list in step with the choice: an action that is removed
    // yields no item, and the given document stays unchanged.
    const PresetDocument carried = includingRiskyActions ? document : removingRiskyActions(document);
    PresetExportManifest manifest;
    for (const auto& [control, action] : carried.keys) { // in control order
        if (auto item = exportItem(action, control)) {
            manifest.items.push_back(std::move(*item));
        }
    }
    // An app opened by a key may appear again here; the key's item has a place and this one has
    // none.
    for (const AppReference& app : carried.apps) {
        manifest.items.push_back({PresetExportItemKind::appBundleID, std::nullopt, app.bundleID});
    }
    if (carried.author) {
        // An author made up only of blanks is trimmed to nothing and not listed.
        if (std::string author = text::trimmed(*carried.author); !author.empty()) {
            manifest.items.push_back({PresetExportItemKind::author, std::nullopt, std::move(author)});
        }
    }
    return manifest;
}

} // namespace kestrune
