#include "VeskUI/Keyboard/KeycapGlyph.hpp"

#include "Platform/Text.hpp"
#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskUI/Design/ShortcutFormatter.hpp"

#include <filesystem>

namespace kestrune {

namespace {

// A combination text of this many characters or more no longer fits a keycap's face.
constexpr std::size_t longestGlyphText = 4;

KeycapGlyph actionSymbol(const Action& action) {
    return KeycapGlyph::Symbol{std::string(symbolName(action))};
}

} // namespace

KeycapGlyph KeycapGlyph::resolve(const Action& action, const AppServices& services) {
    if (const auto* shortcut = action.as<Action::Shortcut>()) {
        std::string text = ShortcutFormatter::label(shortcut->combo);
        if (text::characterCount(text) > longestGlyphText) {
            return actionSymbol(action);
        }
        return Text{std::move(text)};
    }
    if (const auto* open = action.as<Action::OpenApp>()) {
        return Icon{services.iconForBundleID(open->app.bundleID), open->app.name};
    }
    if (const auto* open = action.as<Action::OpenPath>()) {
        const std::filesystem::path path(open->path);
        // A folder written with a closing slash is named by the folder.
        const std::filesystem::path named = path.has_filename() ? path : path.parent_path();
        return Icon{services.iconForPath(path), named.filename().string()};
    }
    return actionSymbol(action);
}

std::string monogram(std::string_view name) {
    return text::upperCased(text::characterPrefix(name, 1));
}

} // namespace kestrune
