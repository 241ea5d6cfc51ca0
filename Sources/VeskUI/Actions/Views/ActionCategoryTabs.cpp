/*
 * Builds a row of category tabs that scrolls sideways, paints each tab by hand and keeps the
 * selected one in view. A click goes from the tab to the owner's onSelect and moves no mark here;
 * the mark moves when the owner calls setSelection, which stores the category, passes the marks to
 * the tabs and animates the scroll. The position itself lives in the horizontal scroll bar: the
 * chevron buttons and setSelection drive it through scroll_, and its signals call
 * placeScrollButtons. Until the first show nothing scrolls to the selection; showEvent then jumps
 * there.
 */
#include "VeskUI/Actions/Views/ActionCategoryTabs.hpp"

#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/SidewaysStrip.hpp"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

// Used for the strip's fixed height and for each tab's, so the two must stay one value.
constexpr int categoryStripHeight = 52;
constexpr int categoryTabSpacing = 4;
constexpr double categoryTabMinimumWidth = 64;
constexpr double categoryTabPadding = 10;
constexpr double categoryTabRadius = 10;
constexpr double categorySymbolSize = 15;
constexpr double categorySymbolFrame = 18;
constexpr double categoryTitleGap = 3;
constexpr double inUseDotSize = 5;
constexpr double inUseDotInset = 6;
constexpr double dimmedTabOpacity = 0.45;
constexpr double scrollButtonSize = 24;

} // namespace

// Paints from isSelected_, the owner's word, and not from the button's checked state, which Qt
// flips by itself on a click.
class ActionCategoryTabs::CategoryTab final : public ControlButton {
public:
    CategoryTab(ActionCategory category, std::function<void()> action, QWidget* parent)
        : ControlButton(parent)
        , category_(category) {
        setCheckable(true);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // A checkable button has already flipped its checked state when clicked arrives. It is put
        // back before the action runs: a pressed tab stays unchecked until setMarks says
        // otherwise, and pressing the selected one cannot uncheck it.
        connect(this, &QAbstractButton::clicked, this, [this, action = std::move(action)] {
            setChecked(isSelected_);
            action();
        });
        refresh();
    }

    ActionCategory category() const { return category_; }
    bool isInUse() const { return isInUse_; }

    void setMarks(bool isSelected, bool isInUse) {
        isSelected_ = isSelected;
        isInUse_ = isInUse;
        refresh();
    }
    // Opacity changes neither the size nor the accessible name, so a repaint is enough and refresh
    // is not called.
    void setDimmed(bool isDimmed) {
        if (isDimmed_ != isDimmed) {
            isDimmed_ = isDimmed;
            update();
        }
    }

    // Measures with the font of the current state, so selecting a tab can widen it. A title 30.2
    // wide gives 31 + 20 = 51 and is raised to 64; one 70.3 wide gives 71 + 20 = 91.
    QSize sizeHint() const override {
        const double title = QFontMetricsF(titleFont()).horizontalAdvance(titleText());
        const double width = std::max(categoryTabMinimumWidth, std::ceil(title) + 2 * categoryTabPadding);
        return {static_cast<int>(width), categoryStripHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isDimmed_ ? dimmedTabOpacity : 1);
        const QPainterPath shape = roundedPath(QRectF(rect()), categoryTabRadius);
        // Selection wins over hover: a selected tab looks the same under the pointer.
        if (isSelected_) {
            painter.fillPath(shape, colorOf(Palette::accent(), 0.16));
            strokeInside(painter, shape, colorOf(Palette::accentBright(), 0.4), 1);
        } else if (controlState().isHovered) {
            painter.fillPath(shape, colorOf(Palette::fillHover()));
        }
        const QFont title = titleFont();
        const double titleHeight = QFontMetricsF(title).height();
        // Centres symbol, gap and title as one block. With a title 15 high, top is (52 - 18 - 3 -
        // 15) / 2 = 8 and the title starts at 8 + 18 + 3 = 29.
        const double top = (height() - categorySymbolFrame - categoryTitleGap - titleHeight) / 2;
        drawSymbol(painter, QRectF(0, top, width(), categorySymbolFrame), symbolName(category_),
                   categorySymbolSize,
                   colorOf(isSelected_ ? Palette::accentBright() : Palette::textSecondary()));
        painter.setFont(title);
        painter.setPen(colorOf(isSelected_ ? Palette::textPrimary() : Palette::textSecondary()));
        painter.drawText(QRectF(0, top + categorySymbolFrame + categoryTitleGap, width(), titleHeight),
                         Qt::AlignHCenter | Qt::AlignTop, titleText());
        if (isInUse_) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colorOf(Palette::accentBright()));
            // The dot sits in the top right corner: in a tab 64 wide its left edge is at 64 - 6 -
            // 5 = 53.
            painter.drawEllipse(
                QRectF(width() - inUseDotInset - inUseDotSize, inUseDotInset, inUseDotSize, inUseDotSize));
        }
    }

private:
    QString titleText() const { return qText(title(category_)); }

    QFont titleFont() const {
        return fontOf(Theme::Typography::footnote.weighted(isSelected_ ? Theme::FontWeight::semibold
                                                                       : Theme::FontWeight::medium),
                      this);
    }

    void refresh() {
        setChecked(isSelected_);
        const QString name = titleText();
        // The dot is only painted, so the accessible name has to say that the category is in use.
        setAccessibleName(isInUse_ ? qText(L10n::tr("%@, em uso", title(category_))) : name);
        // The title's weight follows the selection, so the layout must ask for sizeHint again.
        updateGeometry();
        update();
    }

    ActionCategory category_;
    bool isSelected_ = false;
    bool isInUse_ = false;
    bool isDimmed_ = false;
};

ActionCategoryTabs::ActionCategoryTabs(const std::vector<CatalogSection>& sections, ActionCategory selection,
                                       ActionCategory inUse, std::function<void(ActionCategory)> onSelect,
                                       QWidget* parent)
    : SidewaysStrip(parent)
    , selection_(selection)
    , inUse_(inUse)
    , scroll_(std::make_unique<AnimatedValue>(this, MainMotion::swap, [this] {
        horizontalScrollBar()->setValue(static_cast<int>(std::lround(scroll_->value())));
    })) {
    setWidgetResizable(false);
    setFixedHeight(categoryStripHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(categoryTabSpacing);
    // Keeps the row at the size its tabs ask for. With setWidgetResizable(false) it can then be
    // wider than the viewport, which is what leaves something to scroll.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (const CatalogSection& section : sections) {
        const ActionCategory category = section.category;
        auto* tab = new CategoryTab(category, [onSelect, category] { onSelect(category); }, row);
        layout->addWidget(tab, 0, Qt::AlignVCenter);
        tabs_.push_back(tab);
    }
    setWidget(row);
    // Taking the row in, the scroll area made it fill its background: the panel's surface shows.
    row->setAutoFillBackground(false);
    // Tabs past an edge are a click away, not only a wheel's turn.
    for (const std::size_t side : {0U, 1U}) {
        // A child of the strip and not of the row, so it stays at its edge while the tabs move
        // beneath.
        auto* button = new IconButton(side == 0 ? "chevron.left" : "chevron.right",
                                      qTranslated(side == 0 ? "Rolar para trás" : "Rolar para a frente"),
                                      IconProminence::quiet(), scrollButtonSize, this);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QAbstractButton::clicked, this, [this, side] {
            QScrollBar* bar = horizontalScrollBar();
            // One page is the viewport less both edge fades, so tabs that were faded at the edge
            // come out clear after the move. The floor of 1 keeps a very narrow strip moving in
            // the right direction.
            const int page = std::max(1, viewport()->width() - 2 * static_cast<int>(edgeFadeWidth));
            // The wheel moves the bar without scroll_ knowing, so the movement first takes the
            // bar's real position; otherwise it would start from an old one.
            scroll_->jumpTo(bar->value());
            // Held to the bar's range: at 250 of 300, a page of 200 forward aims at 300, not 450.
            scroll_->setTarget(
                std::clamp(bar->value() + (side == 0 ? -page : page), bar->minimum(), bar->maximum()));
        });
        scrollButtons_[side] = button;
    }
    // No tab shows under its own scroll button.
    setEdgeRoom(scrollButtonSize);
    // Connected only now that both entries of scrollButtons_ are set, because placeScrollButtons
    // uses them without a null check.
    const QScrollBar* bar = horizontalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &ActionCategoryTabs::placeScrollButtons);
    connect(bar, &QScrollBar::rangeChanged, this, &ActionCategoryTabs::placeScrollButtons);
    placeScrollButtons();
    refreshMarks();
}

// Defined here because the header only declares AnimatedValue, and unique_ptr needs the whole type
// to delete it.
ActionCategoryTabs::~ActionCategoryTabs() = default;

void ActionCategoryTabs::setSelection(ActionCategory selection) {
    selection_ = selection;
    refreshMarks();
    // Before the first show the selection is only stored and marked; showEvent does the scrolling.
    if (!hasShown_) {
        return;
    }
    // The new marks may have changed tab widths. The row is resized now, so that the target is
    // measured on the new layout and not the old one.
    widget()->adjustSize();
    if (const auto target = scrollTargetForSelection()) {
        scroll_->jumpTo(horizontalScrollBar()->value());
        scroll_->setTarget(*target);
    }
}

void ActionCategoryTabs::setInUse(ActionCategory inUse) {
    inUse_ = inUse;
    refreshMarks();
}

void ActionCategoryTabs::setDimmed(bool isDimmed) {
    for (CategoryTab* tab : tabs_) {
        tab->setDimmed(isDimmed);
    }
}

std::vector<QAbstractButton*> ActionCategoryTabs::tabs() const {
    return {tabs_.begin(), tabs_.end()};
}

QAbstractButton* ActionCategoryTabs::tab(ActionCategory category) const {
    for (CategoryTab* tab : tabs_) {
        if (tab->category() == category) {
            return tab;
        }
    }
    return nullptr;
}

// Asks for the whole row's width; a strip given less scrolls.
QSize ActionCategoryTabs::sizeHint() const {
    return {widget()->sizeHint().width(), categoryStripHeight};
}

void ActionCategoryTabs::showEvent(QShowEvent* event) {
    SidewaysStrip::showEvent(event);
    // Only the first show scrolls to the selection; a strip hidden and shown again keeps its
    // place.
    if (hasShown_) {
        return;
    }
    hasShown_ = true;
    widget()->adjustSize();
    if (const auto target = scrollTargetForSelection()) {
        // Animation and bar both take the target at once, so the strip opens in place without a
        // movement.
        scroll_->jumpTo(*target);
        horizontalScrollBar()->setValue(*target);
    }
}

void ActionCategoryTabs::resizeEvent(QResizeEvent* event) {
    SidewaysStrip::resizeEvent(event);
    // The forward button hangs from the right edge, and a new width can also change which edges
    // have tabs past them.
    placeScrollButtons();
}

void ActionCategoryTabs::placeScrollButtons() {
    const std::array<bool, 2> fades{fadesLeadingEdge(), fadesTrailingEdge()};
    for (std::size_t side = 0; side < scrollButtons_.size(); ++side) {
        QAbstractButton* button = scrollButtons_[side];
        const QSize size = button->sizeHint();
        // A button of 24 in a strip 300 wide goes to x = 0 or 276, and to y = (52 - 24) / 2 = 14.
        button->setGeometry(side == 0 ? 0 : width() - size.width(), (height() - size.height()) / 2,
                            size.width(), size.height());
        button->setVisible(fades[side]);
        // Keeps the button above its sibling, the viewport, which would otherwise cover it.
        button->raise();
    }
}

// The two marks are independent: one tab may carry both, and a category with no section marks
// none.
void ActionCategoryTabs::refreshMarks() {
    for (CategoryTab* tab : tabs_) {
        tab->setMarks(tab->category() == selection_, tab->category() == inUse_);
    }
}

// None also when the selected category has no tab, so callers need no check of their own.
std::optional<int> ActionCategoryTabs::scrollTargetForSelection() const {
    const QAbstractButton* selected = tab(selection_);
    return selected ? offsetShowing(selected) : std::nullopt;
}

} // namespace kestrune

#include "moc_ActionCategoryTabs.cpp"
