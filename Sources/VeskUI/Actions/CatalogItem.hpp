#pragma once

// One entry of the action picker: what it is called, where it is listed, what it looks like, and
// whether choosing it sets an action at once or opens its editor first. Texts are translated on
// every read, so they follow a change of language.

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/Catalog/ActionCategory.hpp"
#include "VeskRules/KeyControl.hpp"
#include "VeskUI/Design/ControlStyles.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrune {

// The entries that stand for one kind of action each; their stored text is their identifier.
KESTRUNE_ENUM(CatalogPlainItem, original, disabled, shortcut, openApp, openPath, openURL, runShortcut,
              typeText, knobNextMode, showKeyGuide, holdKnobFunction, nextLightEffect, runRoutine,
              dictateHold, dictateToggle, openURLWithSelection);

class CatalogItem {
public:
    using Value = std::variant<CatalogPlainItem, BuiltinAction, WindowCommand, SystemCommand>;

    CatalogItem(Value value)
        : value_(value) {}
    CatalogItem(CatalogPlainItem item)
        : value_(item) {}
    CatalogItem(BuiltinAction action)
        : value_(action) {}
    CatalogItem(WindowCommand command)
        : value_(command) {}
    CatalogItem(SystemCommand command)
        : value_(command) {}

    // The entry that offers the action; parameters are not kept.
    static CatalogItem of(const Action& action);

    const Value& value() const { return value_; }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    // The plain entry's name, "builtin." and the built-in's name, or the command's identifier.
    std::string id() const;
    ActionCategory category() const;
    std::string title() const;
    // The short text under a tile.
    std::string caption(KeyControl control) const;
    std::string_view symbolName() const;
    // What choosing the entry sets at once; none for the entries that open an editor.
    std::optional<Action> immediateAction() const;
    bool needsEditor() const { return !immediateAction(); }
    // Whether the control can be given what this entry makes.
    bool isOffered(KeyControl control) const;
    // The help text of a tile.
    std::string tooltip(KeyControl control) const;
    // The picture of where a window command puts the window; none for every other entry and for
    // the commands that place it nowhere in particular.
    std::optional<WindowDiagramSpec> diagram() const;

    bool operator==(const CatalogItem&) const = default;

private:
    Value value_;
};

// One category of the picker with its entries in display order.
struct CatalogSection {
    // A section of this many entries or more folds to its first `foldedCount` until expanded.
    static constexpr std::size_t foldingSize = 10;
    static constexpr std::size_t foldedCount = 7;

    ActionCategory category;
    std::vector<CatalogItem> items;

    bool folds() const { return items.size() >= foldingSize; }
    // The entries a tile grid shows.
    std::vector<CatalogItem> shownItems(bool expanded) const;

    bool operator==(const CatalogSection&) const = default;
};

} // namespace kestrune

template <> struct std::hash<kestrune::CatalogItem> {
    std::size_t operator()(const kestrune::CatalogItem& item) const noexcept {
        return std::hash<kestrune::CatalogItem::Value>{}(item.value());
    }
};
