/*
 * Gives categories, built-in actions and whole actions their titles, symbols and grouping.
 * Categories and built-ins are read from the fixed rows of `catalog_rows`. For an action, `title`
 * and `symbolName` first ask whether it corresponds to a command and use the registry row if so;
 * otherwise they switch on its kind, and built-ins go back to the rows. `face` joins the two
 * results for views.
 */
#include "VeskRules/Catalog/ActionCatalog.hpp"

#include "Platform/Files/PathNames.hpp"
#include "VeskRules/Catalog/CatalogRows.hpp"
#include "VeskRules/Catalog/CommandRegistry.hpp"
#include "VeskRules/Catalog/ShortcutFormatter.hpp"
#include "VeskRules/Catalog/ShortenedText.hpp"
#include "VeskRules/Knob/KnobFunctionGroup.hpp"
#include "VeskRules/L10n.hpp"

namespace kestrune {

namespace {

// Typed texts are quoted in titles up to this many characters.
constexpr std::size_t typedTextTitleLength = 18;

// Returns the Portuguese source text, which is the translation key; the caller must pass it
// through `L10n::tr`.
std::string_view dictationTitle(DictationMode mode) {
    return mode == DictationMode::hold ? "Ditar: segurar para falar" : "Ditar: um toque liga e desliga";
}

} // namespace

std::string title(ActionCategory category) {
    return L10n::tr(catalog_rows::row(category).title.source);
}

std::string_view symbolName(ActionCategory category) {
    return catalog_rows::row(category).symbolName;
}

ActionCategory category(BuiltinAction action) {
    return catalog_rows::row(action).category;
}

std::string_view sourceTitle(BuiltinAction action) {
    return catalog_rows::row(action).title.source;
}

std::string title(BuiltinAction action) {
    return L10n::tr(sourceTitle(action));
}

std::string_view symbolName(BuiltinAction action) {
    return catalog_rows::row(action).symbolName;
}

std::vector<BuiltinAction> builtinActions(ActionCategory category) {
    std::vector<BuiltinAction> actions;
    // The rows stand in declaration order and are filtered without sorting, which gives the result
    // its order: `window` yields minimize, close window, full screen, zoom in and zoom out.
    for (const catalog_rows::BuiltinRow& row : catalog_rows::builtins()) {
        if (row.category == category) {
            actions.push_back(row.action);
        }
    }
    return actions;
}

std::span<const KnobFunction> knobFunctionPresets() {
    // Built on the first call and not changed afterwards, so the returned span stays valid for
    // later use. Groups follow their enum order, and each keeps the order of its own list.
    static const std::vector<KnobFunction> presets = [] {
        std::vector<KnobFunction> all;
        for (KnobFunctionGroup group : allCases<KnobFunctionGroup>()) {
            const std::span<const KnobFunction> listed = functions(group);
            all.insert(all.end(), listed.begin(), listed.end());
        }
        return all;
    }();
    return presets;
}

ActionCategory category(const Action& action) {
    // The switch names each kind and has no default, so a compiler that checks enum switches can
    // point out a new kind that has no category yet. The return after it only serves a value
    // outside the enum.
    switch (action.kind()) {
    case ActionKind::shortcut:
        return ActionCategory::shortcut;
    case ActionKind::openApp:
    case ActionKind::openPath:
    case ActionKind::openURL:
        return ActionCategory::open;
    case ActionKind::runShortcut:
    case ActionKind::typeText:
    case ActionKind::runRoutine:
        return ActionCategory::automation;
    case ActionKind::builtin:
        // The kind has just been tested, so `as` finds the matching alternative and can be
        // dereferenced at once. A built-in has no category of its own kind: copy is listed under
        // `edit`, mute under `media`.
        return category(action.as<Action::Builtin>()->action);
    case ActionKind::whileHeld:
        return ActionCategory::hold;
    case ActionKind::dictate:
        return ActionCategory::dictation;
    case ActionKind::window:
        return ActionCategory::window;
    case ActionKind::system:
        return ActionCategory::system;
    case ActionKind::original:
    case ActionKind::disabled:
        return ActionCategory::basic;
    case ActionKind::knobNextMode:
    case ActionKind::nextLightEffect:
        return ActionCategory::knob;
    }
    return ActionCategory::basic;
}

std::string title(const Action& action) {
    // Must come before the switch, because the window and system cases there have no title of
    // their own and would end in the empty string.
    if (const auto command = Command::from(action)) {
        return CommandRegistry::info(*command).localizedTitle();
    }
    switch (action.kind()) {
    case ActionKind::shortcut: {
        const KeyCombo& combo = action.as<Action::Shortcut>()->combo;
        // A combination without a label gets the general word for a shortcut, as the formatter is
        // used only when there is a label.
        return combo.label.empty() ? L10n::tr("Atalho") : ShortcutFormatter::text(combo);
    }
    case ActionKind::openApp:
        return L10n::tr("Abrir %@", action.as<Action::OpenApp>()->app.name);
    case ActionKind::openPath:
        // Shows only the last part of the path to keep the title short; the risk summary is where
        // the longer path is quoted.
        return L10n::tr("Abrir %@", path_names::lastComponent(action.as<Action::OpenPath>()->path));
    case ActionKind::openURL:
        return L10n::tr("Abrir %@", action.as<Action::OpenURL>()->address);
    case ActionKind::runShortcut:
        return L10n::tr("Atalho “%@”", action.as<Action::RunShortcut>()->name);
    case ActionKind::typeText:
        // Cut to 18 characters, far fewer than the 60 of the risk summary, because this is a title
        // and not an explanation.
        return L10n::tr("Inserir “%@”", shortened(action.as<Action::TypeText>()->text, typedTextTitleLength));
    case ActionKind::builtin:
        return title(action.as<Action::Builtin>()->action);
    case ActionKind::whileHeld:
        return action.as<Action::WhileHeld>()->effect.title();
    case ActionKind::runRoutine:
        return L10n::tr("Executar rotina");
    case ActionKind::dictate:
        return L10n::tr(dictationTitle(action.as<Action::Dictate>()->mode));
    case ActionKind::original:
        return L10n::tr("Tecla original");
    case ActionKind::disabled:
        return L10n::tr("Nenhuma ação");
    case ActionKind::knobNextMode:
        return L10n::tr("Próximo modo do knob");
    case ActionKind::nextLightEffect:
        return L10n::tr("Próximo efeito de luz");
    case ActionKind::window:
    case ActionKind::system:
        break; // titled by their command row above
    }
    return {};
}

std::string_view symbolName(const Action& action) {
    // Same order as in `title`, so that an action's title and symbol come from the same registry
    // row.
    if (const auto command = Command::from(action)) {
        return CommandRegistry::info(*command).symbolName;
    }
    switch (action.kind()) {
    case ActionKind::shortcut:
        return "keyboard.shortcut";
    case ActionKind::openApp:
        return "app";
    case ActionKind::openPath:
        return "folder";
    case ActionKind::openURL:
        return "globe";
    case ActionKind::runShortcut:
        return "square.2.layers.3d";
    case ActionKind::typeText:
        return "text.cursor";
    case ActionKind::builtin:
        return symbolName(action.as<Action::Builtin>()->action);
    case ActionKind::whileHeld:
        return action.as<Action::WhileHeld>()->effect.symbolName();
    case ActionKind::runRoutine:
        return "play.circle";
    case ActionKind::dictate:
        return action.as<Action::Dictate>()->mode == DictationMode::hold ? "mic.fill" : "mic.badge.plus";
    case ActionKind::original:
        return "keyboard";
    case ActionKind::disabled:
        return "nosign";
    case ActionKind::knobNextMode:
        return "dial.medium";
    case ActionKind::nextLightEffect:
        return "sparkles";
    case ActionKind::window:
    case ActionKind::system:
        break; // drawn with their command row's symbol above
    }
    return {};
}

std::optional<ActionFace> face(const Action& action) {
    // None tells the view to draw the keys instead. `title` and `symbolName` still answer for a
    // shortcut when they are called directly.
    if (action.kind() == ActionKind::shortcut) {
        return std::nullopt;
    }
    // The symbol name is copied into a string, so the face owns both its texts and can outlive the
    // action.
    return ActionFace{title(action), std::string(symbolName(action))};
}

} // namespace kestrune
