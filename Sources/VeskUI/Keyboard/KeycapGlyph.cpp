/*
 * Chooses what a keycap shows for an action: a short shortcut as text, an app or a path as its
 * icon with a name, and anything else as the action's symbol.
 */
#include "VeskUI/Keyboard/KeycapGlyph.hpp"

#include "Platform/PathNames.hpp"
#include "Platform/Text.hpp"
#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskUI/Design/ShortcutFormatter.hpp"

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
        // A label of four characters still shows as text; from five on the action's symbol takes
        // its place.
        if (text::characterCount(text) > longestGlyphText) {
            return actionSymbol(action);
        }
        return Text{std::move(text)};
    }
    if (const auto* open = action.as<Action::OpenApp>()) {
        return Icon{services.iconForBundleID(open->app.bundleID), open->app.name};
    }
    if (const auto* open = action.as<Action::OpenPath>()) {
        return Icon{services.iconForPath(open->path), std::string(path_names::lastComponent(open->path))};
    }
    return actionSymbol(action);
}

// Gives the first character in upper case: “vesk” becomes “V”.
std::string monogram(std::string_view name) {
    return text::upperCased(text::characterPrefix(name, 1));
}

} // namespace kestrune
