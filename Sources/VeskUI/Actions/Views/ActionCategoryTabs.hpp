#pragma once

// The strip of category tabs over the action picker: one tab per section, the shown category
// selected, the category of the control's action dotted. It keeps no selection of its own. Where
// tabs go on past an edge, a round button over that edge scrolls them into view; the keyboard
// reaches every tab without it.

#include "VeskUI/Actions/CatalogItem.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/SidewaysStrip.hpp"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;

namespace kestrune {

class AnimatedValue;

class ActionCategoryTabs final : public SidewaysStrip {
    Q_OBJECT

public:
    ActionCategoryTabs(const std::vector<CatalogSection>& sections, ActionCategory selection,
                       ActionCategory inUse, std::function<void(ActionCategory)> onSelect,
                       QWidget* parent = nullptr);
    ~ActionCategoryTabs() override;

    // Marks the new selection and scrolls its tab into view with the swap movement.
    void setSelection(ActionCategory selection);
    void setInUse(ActionCategory inUse);
    // Drawn faint (while a search shows instead of a category); the tabs still work.
    void setDimmed(bool isDimmed);
    ActionCategory selection() const { return selection_; }
    // The tabs, in section order.
    std::vector<QAbstractButton*> tabs() const;
    // The tab of a category; none when it has no section.
    QAbstractButton* tab(ActionCategory category) const;
    // The buttons that scroll the tabs back and forward, shown while tabs lie past their edge.
    QAbstractButton* scrollBackButton() const { return scrollButtons_[0]; }
    QAbstractButton* scrollForwardButton() const { return scrollButtons_[1]; }
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class CategoryTab;

    void refreshMarks();
    void placeScrollButtons();
    // Where the strip must scroll to show the selected tab whole, clear of the edge fades; none
    // when it shows so already.
    std::optional<int> scrollTargetForSelection() const;

    ActionCategory selection_;
    ActionCategory inUse_;
    std::vector<CategoryTab*> tabs_;
    std::array<QAbstractButton*, 2> scrollButtons_{};
    std::unique_ptr<AnimatedValue> scroll_;
    bool hasShown_ = false;
};

} // namespace kestrune
