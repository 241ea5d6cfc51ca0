/*
 * Turns catalog entries into panel tiles and arranges one section's tiles in a grid that can fold.
 * ActionItemTile::make builds a tile from content and ties its press to the entry. The grid keeps
 * what it was constructed with, because rebuild deletes its tiles and makes them anew at each
 * change of fold. Pointers from itemTiles or toggleTile are therefore good only until the next
 * flip.
 */
#include "VeskUI/Actions/Views/ActionTiles.hpp"

#include "VeskRules/Catalog/CommandRegistry.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/ActionHealth.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/FlowLayout.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PanelTile.hpp"

#include <QHBoxLayout>

namespace kestrune {

namespace {

constexpr double tileSpacing = 8;

} // namespace

// Only window and system commands are looked up in the registry; other entries count as not
// needing it.
bool ActionItemTile::needsAccessibility(const CatalogItem& item) {
    if (const auto* command = item.as<WindowCommand>()) {
        return CommandRegistry::info(*command).needsAccessibility;
    }
    if (const auto* command = item.as<SystemCommand>()) {
        return CommandRegistry::info(*command).needsAccessibility;
    }
    return false;
}

PanelTile::Content ActionItemTile::content(const CatalogItem& item, KeyControl control, bool isActive,
                                           bool isSelected, std::optional<DesktopKind> desktop) {
    // Only an entry with an immediate action can be refused; without one the tile carries no
    // refusal, whatever the desktop.
    const std::optional<Action> action = item.immediateAction();
    const std::optional<std::string> refusal =
        action ? ActionHealth::desktopRefusal(*action, desktop) : std::nullopt;
    return {.symbolName = std::string(item.symbolName()),
            .diagram = item.diagram(),
            .caption = qText(item.caption(control)),
            .label = qText(item.tooltip(control)),
            .isActive = isActive,
            .isSelected = isSelected,
            .needsAccessibility = needsAccessibility(item),
            .refusal = refusal ? std::optional<QString>(qText(*refusal)) : std::nullopt};
}

PanelTile* ActionItemTile::make(const CatalogItem& item, KeyControl control, bool isActive, bool isSelected,
                                CatalogItemChoice onChoose, QWidget* parent,
                                std::optional<DesktopKind> desktop) {
    // The entry is captured by value, so the press still works after the caller's list is gone.
    // The parent owns the tile.
    return new PanelTile(
        content(item, control, isActive, isSelected, desktop),
        [item, onChoose = std::move(onChoose)] { onChoose(item); }, parent);
}

ActionTileGrid::ActionTileGrid(CatalogSection section, KeyControl control, CatalogItem currentItem,
                               std::optional<CatalogItem> selectedItem, bool isExpanded,
                               std::function<void(bool)> onExpandedChange, CatalogItemChoice onChoose,
                               QWidget* parent, std::optional<DesktopKind> desktop)
    : QWidget(parent)
    , section_(std::move(section))
    , control_(control)
    , currentItem_(currentItem)
    , selectedItem_(selectedItem)
    , isExpanded_(isExpanded)
    , onExpandedChange_(std::move(onExpandedChange))
    , onChoose_(std::move(onChoose))
    , desktop_(desktop) {
    // Constructed on this widget, the layout installs itself, so layout() finds it on the next
    // line and in rebuild.
    new FlowLayout(tileSpacing, tileSpacing, false, this);
    layout()->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

// Does not call onExpandedChange_: only a press of the toggle reports, so an owner that sets the
// state gets no echo.
void ActionTileGrid::setExpanded(bool isExpanded) {
    if (isExpanded_ != isExpanded) {
        isExpanded_ = isExpanded;
        rebuild();
    }
}

void ActionTileGrid::rebuild() {
    // Deleted at once and not later: a deleted widget leaves the layout, so old and new tiles
    // never stand side by side.
    for (PanelTile* tile : itemTiles_) {
        delete tile;
    }
    itemTiles_.clear();
    delete toggleTile_;
    // A section that does not fold returns before a new toggle is made, so the pointer must not
    // keep the old one.
    toggleTile_ = nullptr;

    for (const CatalogItem& item : section_.shownItems(isExpanded_)) {
        auto* tile = ActionItemTile::make(item, control_, item == currentItem_, selectedItem_ == item,
                                          onChoose_, this, desktop_);
        layout()->addWidget(tile);
        itemTiles_.push_back(tile);
    }
    if (!section_.folds()) {
        return;
    }
    // How many entries the fold hides: 12 entries with the first 7 shown give 5. The subtraction
    // is unsigned and relies on the folds() test above.
    const auto folded = static_cast<int>(section_.items.size() - CatalogSection::foldedCount);
    PanelTile::Content toggle{
        .symbolName = isExpanded_ ? "chevron.up" : "ellipsis",
        .caption = qTranslated(isExpanded_ ? "Menos" : "Mais…"),
        .label = isExpanded_ ? qTranslated("Mostrar menos ações")
                             : qText(L10n::tr("Mostrar mais %d ações", folded)),
        .isFaint = true,
    };
    // The queued call belongs to the grid, so Qt drops it if the grid is destroyed before the
    // event loop gets there.
    toggleTile_ = new PanelTile(
        std::move(toggle),
        [this] {
            // Rebuilding deletes the pressed tile: leave its press handler first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Flips first and reports after, so the owner hears the new state and finds
                    // the new tiles in place.
                    setExpanded(!isExpanded_);
                    if (onExpandedChange_) {
                        onExpandedChange_(isExpanded_);
                    }
                },
                Qt::QueuedConnection);
        },
        this);
    // Added after the entries, which keeps the toggle last in the flow.
    layout()->addWidget(toggleTile_);
}

// Built once and without state; the closing stretch keeps symbol, text and info button together at
// the left.
AccessibilityLegend::AccessibilityLegend(QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new SymbolMark("keyboard", 13, Palette::textTertiary, this), 0, Qt::AlignVCenter);
    row->addWidget(
        themedLabel(qTranslated("Envia teclas"), Theme::Typography::caption, Palette::textTertiary, this), 0,
        Qt::AlignVCenter);
    row->addWidget(new InfoButton(qTranslated("As ações com este selo enviam teclas pelo /dev/uinput ou pela "
                                              "tela X, com a permissão para digitar."),
                                  this),
                   0, Qt::AlignVCenter);
    row->addStretch();
}

} // namespace kestrune

#include "moc_ActionTiles.cpp"
