/*
 * Picks the picture by trying the action's kinds in turn: a combination within the length limit
 * becomes text, an app or a path becomes an icon, and everything else falls through to the
 * action's symbol.
 */
#include "VeskUI/Actions/KeycapGlyph.hpp"

#include "Platform/Files/PathNames.hpp"
#include "Platform/Text/Text.hpp"
#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskRules/Catalog/ShortcutFormatter.hpp"

namespace kestrune {

namespace {

// A combination of more characters than this no longer fits a keycap's face at a readable size
// ("Ctrl+PgUp" fits, "Ctrl+Alt+T" does not).
constexpr std::size_t longestGlyphText = 9;

KeycapGlyph actionSymbol(const Action& action) {
    return KeycapGlyph::Symbol{std::string(symbolName(action))};
}

} // namespace

KeycapGlyph KeycapGlyph::resolve(const Action& action, const AppServices& services) {
    if (const auto* shortcut = action.as<Action::Shortcut>()) {
        std::string text = ShortcutFormatter::text(shortcut->combo);
        // The limit itself still passes: a text of 9 characters is drawn, one of 10 gives way to
        // the symbol.
        if (text::characterCount(text) > longestGlyphText) {
            return actionSymbol(action);
        }
        return Text{std::move(text)};
    }
    if (const auto* open = action.as<Action::OpenApp>()) {
        // The image may be empty; the name goes along so that a view can draw its monogram
        // instead.
        return Icon{services.iconForBundleID(open->app.bundleID), open->app.name};
    }
    if (const auto* open = action.as<Action::OpenPath>()) {
        return Icon{services.iconForPath(open->path), std::string(path_names::lastComponent(open->path))};
    }
    return actionSymbol(action);
}

std::string monogram(std::string_view name) {
    return text::upperCased(text::characterPrefix(name, 1));
}

} // namespace kestrune
