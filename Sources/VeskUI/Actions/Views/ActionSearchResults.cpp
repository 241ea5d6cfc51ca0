/*
 * Lays out search hits as tiles under category headers, and recent actions as chips painted by
 * hand. Both widgets are filled once, in their constructors, so a new query or another current
 * action needs a new widget. A press goes from the tile or chip to the callback given at
 * construction, and a chip's mark does not move by itself. The recent row also works on each
 * resize: it shows the chips that fit at their least width and hides the rest.
 */
#include "VeskUI/Actions/Views/ActionSearchResults.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/FlowLayout.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PanelTile.hpp"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <cmath>

namespace kestrune {

namespace {

constexpr int resultSectionSpacing = 14;
constexpr int resultHeaderSpacing = 6;
constexpr double resultTileSpacing = 8;
constexpr int nothingFoundPadding = 12;
// The gap between the "Recentes" label and the first chip; the chips among themselves use
// recentChipSpacing.
constexpr int recentRowSpacing = 8;
constexpr int recentChipSpacing = 6;
constexpr double chipHorizontalPadding = 10;
constexpr double chipVerticalPadding = 5;
constexpr double chipSymbolGap = 5;
// The width a squeezed chip keeps for its title, without padding or symbol.
constexpr double recentChipLeastTitle = 36;
constexpr double labelSymbolSize = 13;

// A symbol before a text, as the section headers and the "Recentes" label show them.
QWidget* symbolLabel(std::string_view symbolName, const QString& text, const Theme::TextStyle& style,
                     QWidget* parent, QLabel** textLabel = nullptr) {
    auto* label = new QWidget(parent);
    auto* row = new QHBoxLayout(label);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(static_cast<int>(chipSymbolGap));
    row->addWidget(new SymbolMark(std::string(symbolName), style.size, Palette::textSecondary, label), 0,
                   Qt::AlignVCenter);
    QLabel* title = themedLabel(text, style, Palette::textSecondary, label);
    row->addWidget(title, 0, Qt::AlignVCenter);
    // Takes up spare width, so symbol and text stay together at the left.
    row->addStretch();
    // Lets a caller keep the text label itself, as nothingFound_ does, and not the widget around
    // it.
    if (textLabel != nullptr) {
        *textLabel = title;
    }
    label->setAccessibleName(text);
    return label;
}

// Other white space, such as line breaks, stays. For " \tabc " first is 2 and the last kept index
// 4, so 4 - 2 + 1 = 3 characters remain. Once first is found the second search cannot fail; a text
// of blanks alone returns early as empty.
std::string trimmedOfSpacesAndTabs(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

} // namespace

ActionSearchResults::ActionSearchResults(const std::string& query,
                                         const std::vector<CatalogSection>& sections, KeyControl control,
                                         const CatalogItem& currentItem,
                                         const std::optional<CatalogItem>& selectedItem,
                                         CatalogItemChoice onChoose, QWidget* parent,
                                         std::optional<DesktopKind> desktop)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // With no section the one line is all there is: tiles_ stays empty and nothingFound_ is set.
    // Otherwise it is the reverse, and nothingFound_ stays null.
    if (sections.empty()) {
        column->setContentsMargins(0, nothingFoundPadding, 0, nothingFoundPadding);
        column->addWidget(symbolLabel("magnifyingglass", qText(nothingFoundText(query)),
                                      Theme::Typography::body, this, &nothingFound_));
        return;
    }
    column->setSpacing(resultSectionSpacing);
    for (const CatalogSection& section : sections) {
        // Each section has a column of its own, so its header sits 6 above its tiles while
        // sections stand 14 apart.
        auto* block = new QWidget(this);
        auto* blockColumn = new QVBoxLayout(block);
        blockColumn->setContentsMargins(0, 0, 0, 0);
        blockColumn->setSpacing(resultHeaderSpacing);
        blockColumn->addWidget(symbolLabel(symbolName(section.category), qText(title(section.category)),
                                           Theme::Typography::caption.weighted(Theme::FontWeight::semibold),
                                           block));
        auto* grid = new QWidget(block);
        auto* flow = new FlowLayout(resultTileSpacing, resultTileSpacing, false, grid);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const CatalogItem& item : section.items) {
            // The two marks are separate: active for the control's current entry, selected for the
            // one picked. An empty selectedItem equals no item, so it marks nothing.
            PanelTile* tile = ActionItemTile::make(item, control, item == currentItem, selectedItem == item,
                                                   onChoose, grid, desktop);
            flow->addWidget(tile);
            // Kept in display order for tiles(); the grid widget owns the tile, as its parent.
            tiles_.push_back(tile);
        }
        blockColumn->addWidget(grid);
        column->addWidget(block);
    }
}

std::string ActionSearchResults::nothingFoundText(std::string_view query) {
    return L10n::tr("Nada encontrado para “%@”", trimmedOfSpacesAndTabs(query));
}

// A pill with symbol and title, checked while its action is the current one. isActive_ is set
// once, so a press alone never turns a chip active.
class RecentActionsRow::RecentChip final : public ControlButton {
public:
    RecentChip(const Action& action, bool isActive, std::function<void()> onChoose, QWidget* parent)
        : ControlButton(parent)
        , symbolName_(kestrune::symbolName(action))
        , title_(qText(title(action)))
        , isActive_(isActive) {
        setCheckable(true);
        setChecked(isActive_);
        // Preferred lets the row squeeze the chip down to minimumSizeHint; Fixed keeps the pill's
        // height.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setAccessibleName(title_);
        // Gives the whole title even where the painted one is cut short.
        setToolTip(plainToolTip(title_));
        // The click has already flipped the checked state; it is put back before onChoose runs.
        connect(this, &QAbstractButton::clicked, this, [this, onChoose = std::move(onChoose)] {
            setChecked(isActive_);
            onChoose();
        });
    }

    // A title 50.3 wide gives 2 * 10 + 13 + 5 + 51 = 89. Rounding up leaves the title its full
    // width, so a chip at its natural size is not cut.
    QSize sizeHint() const override {
        const QFontMetricsF metrics(titleFont());
        const double width = 2 * chipHorizontalPadding + labelSymbolSize + chipSymbolGap +
                             std::ceil(metrics.horizontalAdvance(title_));
        return {static_cast<int>(width),
                static_cast<int>(std::ceil(metrics.height() + 2 * chipVerticalPadding))};
    }
    // Its symbol and a few letters of its title.
    QSize minimumSizeHint() const override {
        // The least width is 20 + 13 + 5 + 36 = 74, but never more than the natural one: a chip of
        // 89 can shrink to 74, one of 58 stays at 58.
        const QSize natural = sizeHint();
        return {std::min(natural.width(), static_cast<int>(2 * chipHorizontalPadding + labelSymbolSize +
                                                           chipSymbolGap + recentChipLeastTitle)),
                natural.height()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The active colour wins over hover.
        const Tone fill = isActive_                  ? Palette::accent()
                          : controlState().isHovered ? Palette::fillHover()
                                                     : Palette::fill();
        painter.fillPath(pillPath(QRectF(rect())), colorOf(fill));
        const QColor ink = colorOf(isActive_ ? Palette::onAccent() : Palette::textPrimary());
        const QRectF symbol(chipHorizontalPadding, (height() - labelSymbolSize) / 2, labelSymbolSize,
                            labelSymbolSize);
        drawSymbol(painter, symbol, symbolName_, labelSymbolSize, ink);
        const QFont font = titleFont();
        painter.setFont(font);
        painter.setPen(ink);
        const double textLeft = symbol.right() + chipSymbolGap;
        // At the least width of 74 the symbol ends at 23, the text starts at 28, and 74 - 28 - 10
        // = 36 is left, which is recentChipLeastTitle.
        const double textWidth = width() - textLeft - chipHorizontalPadding;
        // A chip narrower than its title, in a row that ran out of room, ends it in "…".
        painter.drawText(QRectF(textLeft, 0, textWidth, height()),
                         Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         elidedAtWord(title_, font, textWidth));
    }

private:
    // Measuring and painting share this font; a semibold title measured as regular would be cut.
    QFont titleFont() const {
        return fontOf(Theme::Typography::caption.weighted(isActive_ ? Theme::FontWeight::semibold
                                                                    : Theme::FontWeight::regular),
                      this);
    }

    // A view and not a copy: the text that symbolName returns must outlive the chip.
    std::string_view symbolName_;
    QString title_;
    bool isActive_;
};

RecentActionsRow::RecentActionsRow(const std::vector<Action>& actions, const Action& currentAction,
                                   std::function<void(const Action&)> onChoose, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(recentChipSpacing);
    // An empty row hides and gives up its claim to space. header_ stays null here, which is why
    // minimumSizeHint and showChipsFitting test chips_ before they use it.
    if (actions.empty()) {
        hide();
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        return;
    }
    header_ = symbolLabel("clock.arrow.circlepath", qTranslated("Recentes"),
                          Theme::Typography::caption.weighted(Theme::FontWeight::semibold), this);
    header_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(header_, 0, Qt::AlignVCenter);
    // The layout already puts 6 between label and chip; 2 more make the 8 that minimumSizeHint and
    // showChipsFitting count on.
    row->addSpacing(recentRowSpacing - recentChipSpacing);

    // The chips share the row's width: where their titles are more than it holds, they give way
    // and end their titles in "…".
    for (const Action& action : actions) {
        // The action is captured by value, because the chip outlives the caller's list.
        auto* chip =
            new RecentChip(action, action == currentAction, [onChoose, action] { onChoose(action); }, this);
        row->addWidget(chip, 0, Qt::AlignVCenter);
        chips_.push_back(chip);
    }
    // Spare width goes here, so the chips keep their natural size at the left.
    row->addStretch(1);
}

QSize RecentActionsRow::minimumSizeHint() const {
    if (chips_.empty()) {
        return QWidget::minimumSizeHint();
    }
    // The layout's own minimum width would count the other visible chips too and force the owner
    // wider; only its height is used.
    return {header_->sizeHint().width() + recentRowSpacing + chips_.front()->minimumSizeHint().width(),
            layout()->minimumSize().height()};
}

void RecentActionsRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    showChipsFitting(event->size().width());
}

void RecentActionsRow::showChipsFitting(int width) {
    if (chips_.empty()) {
        return;
    }
    int used = header_->sizeHint().width() + recentRowSpacing;
    bool fits = true;
    // With a label of 70 and chips of at least 74, used runs 152, 232, 312: a width of 240 shows
    // two. Once one chip fails, fits stays false, so a shorter one further on cannot slip in and
    // break the order. The first chip shows at any width.
    for (std::size_t index = 0; index < chips_.size(); ++index) {
        used += chips_[index]->minimumSizeHint().width() + (index == 0 ? 0 : recentChipSpacing);
        fits = fits && (index == 0 || used <= width);
        chips_[index]->setVisible(fits);
    }
}

} // namespace kestrune

#include "moc_ActionSearchResults.cpp"
