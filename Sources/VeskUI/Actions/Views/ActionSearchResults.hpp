#pragma once

// What the action picker shows in place of, or above, its tile grid: the search results grouped
// by category, and the chips of the actions chosen lately.

#include "VeskUI/Actions/Views/ActionTiles.hpp"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;

namespace kestrune {

// Every found entry, by section; one line when nothing was found.
class ActionSearchResults final : public QWidget {
    Q_OBJECT

public:
    ActionSearchResults(const std::string& query, const std::vector<CatalogSection>& sections,
                        KeyControl control, const CatalogItem& currentItem,
                        const std::optional<CatalogItem>& selectedItem, CatalogItemChoice onChoose,
                        QWidget* parent = nullptr, std::optional<DesktopKind> desktop = std::nullopt);

    // The found entries' tiles, section after section.
    const std::vector<PanelTile*>& tiles() const { return tiles_; }
    // The line that says nothing was found; none while there are results.
    QLabel* nothingFound() const { return nothingFound_; }

    // "Nada encontrado para “%@”" with the query trimmed of spaces and tabs alone.
    static std::string nothingFoundText(std::string_view query);

private:
    std::vector<PanelTile*> tiles_;
    QLabel* nothingFound_ = nullptr;
};

// The recent actions as chips that set them again; nothing at all when there are none.
class RecentActionsRow final : public QWidget {
    Q_OBJECT

public:
    RecentActionsRow(const std::vector<Action>& actions, const Action& currentAction,
                     std::function<void(const Action&)> onChoose, QWidget* parent = nullptr);

    const std::vector<QAbstractButton*>& chips() const { return chips_; }
    // Its label and the latest chip: the row never widens what holds it.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class RecentChip;
    // The chips that fit the width at their least, from the latest: the older ones give way.
    void showChipsFitting(int width);

    QWidget* header_ = nullptr;
    std::vector<QAbstractButton*> chips_;
};

} // namespace kestrune
