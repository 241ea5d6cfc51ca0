#pragma once

// The tiles of the action picker: one tile per catalog entry, the grid that folds a long section
// behind a "more" tile, and the line that explains the Accessibility badge.

#include "Platform/Session/DesktopSession.hpp"
#include "VeskUI/Actions/CatalogItem.hpp"
#include "VeskUI/Design/Views/PanelTile.hpp"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace kestrune {

using CatalogItemChoice = std::function<void(const CatalogItem&)>;

// One entry as a panel tile; a window command draws where it puts the window. On `desktop`, an
// entry whose function that desktop has no way to do is marked with the sentence its press gives.
struct ActionItemTile {
    // Whether the entry is a command that needs the Accessibility permission.
    static bool needsAccessibility(const CatalogItem& item);
    static PanelTile::Content content(const CatalogItem& item, KeyControl control, bool isActive,
                                      bool isSelected, std::optional<DesktopKind> desktop = std::nullopt);
    static PanelTile* make(const CatalogItem& item, KeyControl control, bool isActive, bool isSelected,
                           CatalogItemChoice onChoose, QWidget* parent,
                           std::optional<DesktopKind> desktop = std::nullopt);
};

// The entries of one section as wrapping tiles. A section of ten or more folds to its first seven
// behind a toggle tile; whether it is unfolded belongs to the owner, who hears of every flip.
class ActionTileGrid final : public QWidget {
    Q_OBJECT

public:
    // The tiles mark what `desktop` cannot do; none marks nothing.
    ActionTileGrid(CatalogSection section, KeyControl control, CatalogItem currentItem,
                   std::optional<CatalogItem> selectedItem, bool isExpanded,
                   std::function<void(bool)> onExpandedChange, CatalogItemChoice onChoose,
                   QWidget* parent = nullptr, std::optional<DesktopKind> desktop = std::nullopt);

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
    std::optional<DesktopKind> desktop_;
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
