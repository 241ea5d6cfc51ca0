#pragma once

// The tiles of the action picker: one tile per catalog entry, the grid that folds a long section
// behind a "more" tile, and the line that explains the Accessibility badge.

#include "VeskUI/Actions/CatalogItem.hpp"
#include "VeskUI/Design/Views/PanelTile.hpp"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace kestrune {

using CatalogItemChoice = std::function<void(const CatalogItem&)>;

// One entry as a panel tile; a window command draws where it puts the window.
struct ActionItemTile {
    // Whether the entry is a command that needs the Accessibility permission.
    static bool needsAccessibility(const CatalogItem& item);
    static PanelTile::Content content(const CatalogItem& item, KeyControl control, bool isActive,
                                      bool isSelected);
    static PanelTile* make(const CatalogItem& item, KeyControl control, bool isActive, bool isSelected,
                           CatalogItemChoice onChoose, QWidget* parent);
};

// The entries of one section as wrapping tiles. A section of ten or more folds to its first seven
// behind a toggle tile; whether it is unfolded belongs to the owner, who hears of every flip.
class ActionTileGrid final : public QWidget {
    Q_OBJECT

public:
    ActionTileGrid(CatalogSection section, KeyControl control, CatalogItem currentItem,
                   std::optional<CatalogItem> selectedItem, bool isExpanded,
                   std::function<void(bool)> onExpandedChange, CatalogItemChoice onChoose,
                   QWidget* parent = nullptr);

    bool isExpanded() const { return isExpanded_; }
    void setExpanded(bool isExpanded);
    // The entries' tiles in order, then the toggle tile when the section folds.
    const std::vector<PanelTile*>& itemTiles() const { return itemTiles_; }
    PanelTile* toggleTile() const { return toggleTile_; }

private:
    void rebuild();

    CatalogSection section_;
    KeyControl control_;
    CatalogItem currentItem_;
    std::optional<CatalogItem> selectedItem_;
    bool isExpanded_;
    std::function<void(bool)> onExpandedChange_;
    CatalogItemChoice onChoose_;
    std::vector<PanelTile*> itemTiles_;
    PanelTile* toggleTile_ = nullptr;
};

// "Uses Accessibility" with an info button, under a grid that holds badged tiles.
class AccessibilityLegend final : public QWidget {
    Q_OBJECT

public:
    explicit AccessibilityLegend(QWidget* parent = nullptr);
};

} // namespace kestrune
