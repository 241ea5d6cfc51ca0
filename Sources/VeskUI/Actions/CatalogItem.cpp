/*
 * Describes one entry of the action catalog, whether a plain entry, a built-in action, a window
 * command or a system command. A bound action is mapped to its entry by of(), and the other
 * methods answer what the picker needs to show, offer or apply it. They share one path: plain
 * entries read a constant table here, built-in actions go to free functions, and the two command
 * kinds go through CommandRegistry. Going from action to entry drops details such as the app or
 * address, which is why entries that need them give no immediate action.
 */
#include "VeskUI/Actions/CatalogItem.hpp"

#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskRules/Catalog/CommandRegistry.hpp"
#include "VeskRules/Catalog/SelectionTemplate.hpp"
#include "VeskRules/Catalog/WindowCommandRegion.hpp"
#include "VeskRules/Dictation/Dictation.hpp"
#include "VeskRules/L10n.hpp"

#include <array>

namespace kestrune {

namespace {

// The views point at string literals. The texts are translation keys, so they go through L10n::tr
// before they are shown.
struct PlainItemRow {
    CatalogPlainItem item;
    ActionCategory category;
    std::string_view title;   // translation key; the dictation entries take their mode's texts
    std::string_view caption; // translation key; empty: the title
    std::string_view symbolName;
};

// In the order of CatalogPlainItem.
constexpr std::array<PlainItemRow, enumCount<CatalogPlainItem>> plainItemRows = {{
    {CatalogPlainItem::original, ActionCategory::basic, "Tecla original", {}, "keyboard"},
    {CatalogPlainItem::disabled, ActionCategory::basic, "Nenhuma ação", {}, "nosign"},
    {CatalogPlainItem::shortcut, ActionCategory::shortcut, "Atalho de teclado", {}, "keyboard.shortcut"},
    {CatalogPlainItem::openApp, ActionCategory::open, "Abrir app", "App", "app.badge"},
    {CatalogPlainItem::openPath, ActionCategory::open, "Abrir pasta ou arquivo", "Pasta ou arquivo",
     "folder"},
    {CatalogPlainItem::openURL, ActionCategory::open, "Abrir endereço da web", "Site", "globe"},
    {CatalogPlainItem::runShortcut, ActionCategory::automation, "Rodar Atalho", {}, "square.2.layers.3d"},
    {CatalogPlainItem::typeText, ActionCategory::automation, "Inserir texto", {}, "text.cursor"},
    {CatalogPlainItem::knobNextMode, ActionCategory::knob, "Próximo modo do knob", "Próximo modo",
     "dial.medium"},
    {CatalogPlainItem::showKeyGuide, ActionCategory::hold, "Mostrar teclas", {}, "keyboard.badge.eye"},
    {CatalogPlainItem::holdKnobFunction, ActionCategory::hold, "Knob ao segurar a tecla", "Knob ao segurar",
     "dial.medium"},
    {CatalogPlainItem::nextLightEffect, ActionCategory::knob, "Próximo efeito de luz", "Próximo efeito",
     "sparkles"},
    {CatalogPlainItem::runRoutine, ActionCategory::automation, "Executar rotina", {}, "play.circle"},
    {CatalogPlainItem::dictateHold, ActionCategory::dictation, {}, {}, "mic.fill"},
    {CatalogPlainItem::dictateToggle, ActionCategory::dictation, {}, {}, "mic.badge.plus"},
    {CatalogPlainItem::openURLWithSelection, ActionCategory::open, "Abrir URL com a seleção", "URL + seleção",
     "text.magnifyingglass"},
}};

// plainRow() indexes the table by enumerator value, so a swapped row would give an entry the wrong
// texts and category. A forgotten row is caught too: the array's size comes from the enum, the
// missing last row is filled with zeros, and its item then differs from its index.
static_assert(
    [] {
        for (std::size_t index = 0; index < plainItemRows.size(); ++index) {
            if (plainItemRows[index].item != static_cast<CatalogPlainItem>(index)) {
                return false;
            }
        }
        return true;
    }(),
    "one row per plain entry, in declaration order");

const PlainItemRow& plainRow(CatalogPlainItem item) {
    return plainItemRows[static_cast<std::size_t>(item)];
}

// Tells the two dictation entries from the rest. Their table rows have empty texts, so title() and
// caption() ask here before reading the row.
std::optional<DictationMode> itemDictationMode(CatalogPlainItem item) {
    using enum CatalogPlainItem;
    switch (item) {
    case dictateHold:
        return DictationMode::hold;
    case dictateToggle:
        return DictationMode::toggle;
    default:
        return std::nullopt;
    }
}

// None means that the entry needs something more from the user first, such as an app, a path or a
// text, and the picker opens its editor instead of setting an action.
std::optional<Action> plainImmediateAction(CatalogPlainItem item) {
    using enum CatalogPlainItem;
    switch (item) {
    case original:
        return Action::original();
    case disabled:
        return Action::disabled();
    case knobNextMode:
        return Action::knobNextMode();
    case nextLightEffect:
        return Action::nextLightEffect();
    case showKeyGuide:
        return Action::whileHeld(HoldEffect::keyGuide());
    case dictateHold:
    case dictateToggle:
        // Both labels that lead here have a mode in itemDictationMode, so the dereference finds a
        // value. Another dictation entry would need its case there as well.
        return Action::dictate(*itemDictationMode(item));
    case shortcut:
    case openApp:
    case openPath:
    case openURL:
    case openURLWithSelection:
    case runShortcut:
    case typeText:
    case runRoutine:
    case holdKnobFunction:
        return std::nullopt;
    }
    return std::nullopt;
}

// Null for plain entries and built-in actions. The methods below rule those two out before they
// dereference the result, so a further kind of entry would have to be handled ahead of those
// calls.
const CommandInfo* itemCommandInfo(const CatalogItem& item) {
    if (const auto* command = item.as<WindowCommand>()) {
        return &CommandRegistry::info(*command);
    }
    if (const auto* command = item.as<SystemCommand>()) {
        return &CommandRegistry::info(*command);
    }
    return nullptr;
}

} // namespace

CatalogItem CatalogItem::of(const Action& action) {
    using enum CatalogPlainItem;
    switch (action.kind()) {
    case ActionKind::original:
        return original;
    case ActionKind::disabled:
        return disabled;
    case ActionKind::shortcut:
        return shortcut;
    case ActionKind::openApp:
        return openApp;
    case ActionKind::openPath:
        return openPath;
    case ActionKind::openURL:
        // One kind of action has two entries: an address that SelectionTemplate recognises as a
        // template belongs to the selection entry, any other to the plain web address.
        return SelectionTemplate::isTemplate(action.as<Action::OpenURL>()->address) ? openURLWithSelection
                                                                                    : openURL;
    case ActionKind::runShortcut:
        return runShortcut;
    case ActionKind::typeText:
        return typeText;
    case ActionKind::builtin:
        return action.as<Action::Builtin>()->action;
    case ActionKind::knobNextMode:
        return knobNextMode;
    case ActionKind::whileHeld:
        // Held actions are split by effect: one that turns the knob has an editor, while any other
        // counts as the key guide, which applies at once.
        return action.holdEffect()->turnsTheKnob() ? holdKnobFunction : showKeyGuide;
    case ActionKind::nextLightEffect:
        return nextLightEffect;
    case ActionKind::runRoutine:
        return runRoutine;
    case ActionKind::dictate:
        return action.as<Action::Dictate>()->mode == DictationMode::hold ? dictateHold : dictateToggle;
    case ActionKind::window:
        return action.as<Action::Window>()->command;
    case ActionKind::system:
        return action.as<Action::System>()->command;
    }
    // A kind that no case names falls back to the original key.
    return original;
}

std::string CatalogItem::id() const {
    if (const auto* plain = as<CatalogPlainItem>()) {
        return std::string(rawValue(*plain));
    }
    if (const auto* builtin = as<BuiltinAction>()) {
        // The prefix keeps a built-in action's ID apart from a plain entry whose raw value is the
        // same.
        return "builtin." + std::string(rawValue(*builtin));
    }
    return itemCommandInfo(*this)->id();
}

ActionCategory CatalogItem::category() const {
    if (const auto* plain = as<CatalogPlainItem>()) {
        return plainRow(*plain).category;
    }
    if (const auto* builtin = as<BuiltinAction>()) {
        return kestrune::category(*builtin);
    }
    return itemCommandInfo(*this)->category();
}

std::string CatalogItem::title() const {
    if (const auto* plain = as<CatalogPlainItem>()) {
        if (const auto mode = itemDictationMode(*plain)) {
            return kestrune::title(*mode);
        }
        return L10n::tr(plainRow(*plain).title);
    }
    if (const auto* builtin = as<BuiltinAction>()) {
        return kestrune::title(*builtin);
    }
    return itemCommandInfo(*this)->localizedTitle();
}

std::string CatalogItem::caption(KeyControl control) const {
    using enum CatalogPlainItem;
    const auto* plain = as<CatalogPlainItem>();
    if (plain == nullptr) {
        return title();
    }
    // The knob press is not a key, so “Tecla original” would not fit it. This test precedes the
    // table lookup, whose caption for this entry is empty and would lead to that title.
    if (*plain == original && control == KeyControl::knobPress) {
        return L10n::tr("Função original");
    }
    if (const auto mode = itemDictationMode(*plain)) {
        return kestrune::caption(*mode);
    }
    const std::string_view caption = plainRow(*plain).caption;
    // An empty caption means the title serves as both: “Inserir texto” has none and shows its
    // title, while openPath shows the shorter “Pasta ou arquivo”.
    return caption.empty() ? title() : L10n::tr(caption);
}

std::string_view CatalogItem::symbolName() const {
    if (const auto* plain = as<CatalogPlainItem>()) {
        return plainRow(*plain).symbolName;
    }
    if (const auto* builtin = as<BuiltinAction>()) {
        return kestrune::symbolName(*builtin);
    }
    return itemCommandInfo(*this)->symbolName;
}

std::optional<Action> CatalogItem::immediateAction() const {
    if (const auto* plain = as<CatalogPlainItem>()) {
        return plainImmediateAction(*plain);
    }
    if (const auto* builtin = as<BuiltinAction>()) {
        return Action::builtin(*builtin);
    }
    return itemCommandInfo(*this)->command.action();
}

bool CatalogItem::isOffered(KeyControl control) const {
    using enum CatalogPlainItem;
    // An entry that applies at once is offered exactly where its action is allowed.
    if (const auto action = immediateAction()) {
        return action->isAllowed(control);
    }
    // Entries with an editor have no action to ask yet, so they are offered on each control, with
    // one exception: openApp is offered on the knob press, holdKnobFunction is not.
    return *this != CatalogItem(holdKnobFunction) || control != KeyControl::knobPress;
}

std::string CatalogItem::tooltip(KeyControl control) const {
    using enum CatalogPlainItem;
    // The first matching case wins, so a throw command gets the explanation of repeated presses
    // even if it also asks for confirmation. The sentence is a translation key and has to stay
    // equal to its row in ActionsStrings.cpp.
    if (const auto* command = as<WindowCommand>(); command && throwDirection(*command)) {
        return title() + ". " +
               L10n::tr("Jogar leva a janela à metade; apertar de novo muda para 1/3, 2/3 e depois para o "
                        "outro monitor.");
    }
    if (const CommandInfo* info = itemCommandInfo(*this); info && info->confirmsByDefault()) {
        return title() + ". " + L10n::tr("Pede confirmação antes de executar.");
    }
    if (*this == CatalogItem(original) && control == KeyControl::knobPress) {
        return L10n::tr("Função original");
    }
    return title();
}

std::optional<WindowDiagramSpec> CatalogItem::diagram() const {
    const auto* command = as<WindowCommand>();
    if (command == nullptr) {
        return std::nullopt;
    }
    // Not each window command has a region to draw, so callers must expect none here as well as
    // for other kinds of entry.
    const auto region = diagramRegion(*command);
    if (!region) {
        return std::nullopt;
    }
    return WindowDiagramSpec{*region, throwDirection(*command)};
}

std::vector<CatalogItem> CatalogSection::shownItems(bool expanded) const {
    if (expanded || !folds()) {
        return items;
    }
    // Taking foldedCount items relies on folds() having ruled out shorter sections.
    // ActionPickerState::startsExpanded uses the same count, so an entry cut off here is one that
    // makes its section start unfolded.
    return {items.begin(), items.begin() + foldedCount};
}

} // namespace kestrune
