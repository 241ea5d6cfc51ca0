/*
 * Shows the presets as a grid of cards of one size. The model holds the cards, the delegate
 * measures and paints them from that same model, and the view sets the grid. New cards reset the
 * model, the reset calls `layOutColumns`, and that gives the delegate its card width before asking
 * for the height, which depends on how the names wrap at that width. Pointer, keys and a screen
 * reader's selection all end in `open`, which passes the id of the entry to the callback.
 */
#include "VeskUI/Presets/Views/PresetGallery.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Presets/Views/PresetMarkView.hpp"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

// Carries the id of the entry, which is what `open` reads from an index.
constexpr int presetCardEntryRole = Qt::UserRole + 1;
constexpr double presetTagTracking = 0.6;
constexpr double presetKeyChipGap = 4;
constexpr double presetKeyChipPadding = 8;
constexpr double presetKeyChipRadius = 5;
constexpr double presetCardLineGap = 1;

// The key chips from the right edge of the top row leftwards, in their order.
void paintPresetKeyChips(QPainter& painter, const QRectF& row, const std::vector<std::string>& chips) {
    const QFont font = fontOf(Theme::Typography::footnote);
    const QFontMetricsF metrics(font);
    const double chipHeight = std::ceil(metrics.height()) + 4;
    double right = row.right();
    std::vector<QRectF> places;
    // Placed from the last chip to the first, each inserted at the front so that `places` matches
    // `chips` index by index. With the right edge at 200 and widths 30 and 40, the second chip
    // takes 160 to 200 and the first, after the gap of 4, 126 to 156.
    for (auto chip = chips.rbegin(); chip != chips.rend(); ++chip) {
        const double width = metrics.horizontalAdvance(qText(*chip)) + 2 * presetKeyChipPadding;
        places.insert(places.begin(), QRectF(right - width, row.top(), width, chipHeight));
        right -= width + presetKeyChipGap;
    }
    painter.setFont(font);
    for (std::size_t index = 0; index < chips.size(); ++index) {
        const QPainterPath shape = roundedPath(places[index], presetKeyChipRadius);
        painter.fillPath(shape, colorOf(Palette::fill()));
        strokeInside(painter, shape, colorOf(Palette::hairline()), 1);
        painter.setPen(colorOf(Palette::textSecondary()));
        painter.drawText(places[index], Qt::AlignCenter, qText(chips[index]));
    }
}

// Leaves its font and pen set on the painter; `paint` saves and restores the painter around its
// calls.
void paintPresetCardLine(QPainter& painter, const QRectF& place, const QFont& font, const QColor& colour,
                         const std::string& text) {
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     elidedAtWord(qText(text), font, place.width()));
}

// Shared by wrapping, height and painting. If one of them used another font, the names would break
// at other places than the height allows for.
QFont presetCardNameFont() {
    return fontOf(Theme::Typography::headline);
}

} // namespace

QFont presetCardTagFont() {
    QFont font = fontOf(Theme::Typography::footnote.weighted(Theme::FontWeight::semibold));
    font.setLetterSpacing(QFont::AbsoluteSpacing, presetTagTracking);
    return font;
}

// The reset invalidates persistent indexes, so an opening still queued for an old card comes to
// nothing in `open`.
void PresetCardModel::setCards(std::vector<PresetCardContent> cards) {
    beginResetModel();
    cards_ = std::move(cards);
    endResetModel();
}

// A flat list: an item has no children, so a valid parent has no rows.
int PresetCardModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(cards_.size());
}

QVariant PresetCardModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const PresetCardContent& card = cards_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return qText(card.name);
    case Qt::AccessibleTextRole:
        return qText(card.accessibleName());
    case presetCardEntryRole:
        return qText(card.entryID);
    default:
        return {};
    }
}

// At least one column, which also keeps the divisions by this number valid in a very narrow view.
// If the minimum were 200 and the spacing 10, a width of 650 would give floor(650 / 210) = 3.
double PresetCardGeometry::columns(double width) {
    return std::max(1.0, std::floor(width / (minimumColumn + spacing)));
}

// A column's share of the width less one spacing, up to the maximum. With the same numbers: 650 /
// 3 - 10, about 206.7.
double PresetCardGeometry::columnWidth(double width) {
    return std::min(maximumColumn, width / columns(width) - spacing);
}

PresetCardDelegate::PresetCardDelegate(const PresetCardModel& model, QObject* parent)
    : QStyledItemDelegate(parent)
    , model_(model) {}

// The same for all cards, and only as fresh as the last `setCardWidth`.
QSize PresetCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {static_cast<int>(std::floor(cardWidth_)), static_cast<int>(cardHeight())};
}

// To be called again when the width or the cards change. The name that needs the most lines sets
// the height of all cards, and the count starts again from 1 so that the cards can shrink back.
// The width is stored first because `nameLines` reads it.
void PresetCardDelegate::setCardWidth(double width) {
    cardWidth_ = width;
    nameLineCount_ = 1;
    for (const PresetCardContent& card : model_.cards()) {
        nameLineCount_ = std::max(nameLineCount_, static_cast<int>(nameLines(card.name).size()));
    }
}

QStringList PresetCardDelegate::nameLines(const std::string& name) const {
    // What is left beside the mark: the card less its padding on both sides, the mark and the gap
    // after it.
    const double textWidth = cardWidth_ - 2 * PresetCardGeometry::padding - PresetCardGeometry::markSize -
                             PresetCardGeometry::spacing;
    return wrappedLines(qText(name), presetCardNameFont(), textWidth, PresetCardGeometry::maxNameLines);
}

// The base height already holds one line of name. At a line height of 20, a name on two lines
// makes all cards 20 taller.
double PresetCardDelegate::cardHeight() const {
    return PresetCardGeometry::height + (nameLineCount_ - 1) * QFontMetricsF(presetCardNameFont()).height();
}

void PresetCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    if (index.row() >= static_cast<int>(model_.cards().size())) {
        return;
    }
    const PresetCardContent& card = model_.cards()[static_cast<std::size_t>(index.row())];
    const bool isHovering = option.state.testFlag(QStyle::State_MouseOver);
    const QRectF bounds = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const PresetCardColours colours = PresetCardColours::of(isHovering, Palette::theme());
    const QPainterPath shape = roundedPath(bounds, PresetCardGeometry::cornerRadius);
    painter->fillPath(shape, colorOf(colours.background));
    strokeInside(*painter, shape, colorOf(colours.border), 1);
    // Drawn after the border and wider than it, so the focus ring covers it.
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        strokeInside(*painter, shape, colorOf(Palette::accent()), 2);
    }

    const double padding = PresetCardGeometry::padding;
    const QRectF inside = bounds.adjusted(padding, padding, -padding, -padding);
    const QFont tagFont = presetCardTagFont();
    const QRectF topRow(inside.left(), inside.top(), inside.width(), QFontMetricsF(tagFont).height());
    paintPresetKeyChips(*painter, topRow, card.keyChips);
    if (!card.kindTag.empty()) {
        paintPresetCardLine(*painter, topRow, tagFont, colorOf(Palette::textTertiary()), card.kindTag);
    }

    const double markSize = PresetCardGeometry::markSize;
    const QFont nameFont = presetCardNameFont();
    const QFont subtitleFont = fontOf(Theme::Typography::caption);
    const QStringList name = nameLines(card.name);
    const double nameLineHeight = QFontMetricsF(nameFont).height();
    const double nameHeight = nameLineHeight * static_cast<double>(name.size());
    const double subtitleHeight = QFontMetricsF(subtitleFont).height();
    const double columnHeight = nameHeight + presetCardLineGap + subtitleHeight;
    // The taller of mark and text sets the row, and the other is centred in it: a mark of 40
    // beside text of 50 is moved down by 5. The row hangs from the bottom edge, so spare height,
    // as on a card with a shorter name, falls between it and the tags above.
    const double rowHeight = std::max(markSize, columnHeight);
    const double rowTop = inside.bottom() - rowHeight;
    paintPresetMark(*painter, QRectF(inside.left(), rowTop + (rowHeight - markSize) / 2, markSize, markSize),
                    card.mark);
    const double textLeft = inside.left() + markSize + PresetCardGeometry::spacing;
    const double textTop = rowTop + (rowHeight - columnHeight) / 2;
    const double textWidth = inside.right() - textLeft;
    for (qsizetype line = 0; line < name.size(); ++line) {
        paintPresetCardLine(
            *painter,
            QRectF(textLeft, textTop + nameLineHeight * static_cast<double>(line), textWidth, nameLineHeight),
            nameFont, colorOf(Palette::textPrimary()), name[line].toStdString());
    }
    paintPresetCardLine(*painter,
                        QRectF(textLeft, textTop + nameHeight + presetCardLineGap, textWidth, subtitleHeight),
                        subtitleFont, colorOf(Palette::textSecondary()), card.subtitle);
    painter->restore();
}

PresetGalleryView::PresetGalleryView(std::function<void(const std::string&)> onOpen, QWidget* parent)
    : QListView(parent)
    , model_(this)
    , delegate_(model_, this)
    , onOpen_(std::move(onOpen)) {
    setModel(&model_);
    setAccessibleName(qTranslated("Presets"));
    setItemDelegate(&delegate_);
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    // A card is opened, never selected, by the pointer and the keys (`selectionCommand`); a screen
    // reader's Toggle of a card selects it, and a selection opens the card as Return does.
    setSelectionMode(QAbstractItemView::SingleSelection);
    // `setModel` above created this selection model. Setting another model later would bring
    // another one, without this connection.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& chosen) {
                // Clearing the selection below signals a change again, this time with nothing
                // chosen, and that call ends here.
                if (chosen.indexes().isEmpty()) {
                    return;
                }
                // Persistent, because the cards may be replaced before the queued call runs; the
                // index then turns invalid and `open` ignores it.
                const QPersistentModelIndex card = chosen.indexes().front();
                // Without this the card would stay selected, and choosing it again would signal no
                // change.
                clearSelection();
                // Opening may replace this view: it waits until the reader's call has returned.
                QMetaObject::invokeMethod(this, [this, card] { open(card); }, Qt::QueuedConnection);
            });
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // The delegate draws a card under the pointer differently, so moves without a pressed button
    // have to reach the view.
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // The window's backdrop shows through between the cards.
    QPalette clear = palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    setPalette(clear);
    viewport()->setPalette(clear);
    verticalScrollBar()->setSingleStep(24);
    connect(this, &QListView::clicked, this, &PresetGalleryView::open);
    // New cards may bring a name that needs the second line.
    connect(&model_, &QAbstractItemModel::modelReset, this, &PresetGalleryView::layOutColumns);
    // The delegate reads its colours at each painting, so a repaint is enough to take on a new
    // theme.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, viewport(), qOverload<>(&QWidget::update));
    // The first grid, before any cards arrive; with an empty model the height is that of one line
    // of name.
    layOutColumns();
}

QRect PresetGalleryView::cardRect(int row) const {
    return visualRect(model_.index(row));
}

bool PresetGalleryView::viewportEvent(QEvent* event) {
    // The viewport narrows without the view itself changing size when the scroll bar comes.
    if (event->type() == QEvent::Resize) {
        // Done before the base class handles the resize, so that it works with the new grid size.
        layOutColumns();
    }
    return QListView::viewportEvent(event);
}

QItemSelectionModel::SelectionFlags PresetGalleryView::selectionCommand(const QModelIndex&,
                                                                        const QEvent*) const {
    // The current card still moves, so the arrow keys carry the focus ring from card to card
    // without opening one.
    return QItemSelectionModel::NoUpdate;
}

void PresetGalleryView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Handled here and not passed on. Without a current card, as in an empty gallery, the key goes
    // to the base class.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && currentIndex().isValid()) {
        open(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}

void PresetGalleryView::layOutColumns() {
    // The list lays its items out in a little less than its viewport, keeping room for a scroll bar
    // whether or not one shows: cells that filled the viewport exactly sent the last column of
    // every row down to the next one, and a fifth of the width stayed empty.
    const int scrollBarRoom = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // For example, a viewport of 1000 and a scroll bar of 16 leave 983.
    const double width = viewport()->width() - scrollBarRoom - 1;
    const double cardWidth = PresetCardGeometry::columnWidth(width);
    // Must come before `cardHeight` below, which uses the line count found here.
    delegate_.setCardWidth(cardWidth);
    // Where the maximum holds the cards narrow, the cells still share out the whole width.
    // Rounding down keeps the row within it: four columns in 983 get 245 each, 980 together, while
    // 246 would need 984 and push the last card to the next row.
    const int cellWidth = static_cast<int>(std::floor(
        std::max(cardWidth + PresetCardGeometry::spacing, width / PresetCardGeometry::columns(width))));
    setGridSize(
        QSize(cellWidth, static_cast<int>(std::ceil(delegate_.cardHeight() + PresetCardGeometry::spacing))));
}

void PresetGalleryView::open(const QModelIndex& index) {
    if (index.isValid()) {
        // The callback may replace this view, so nothing of the view should be used after it.
        onOpen_(index.data(presetCardEntryRole).toString().toStdString());
    }
}

} // namespace kestrune

#include "moc_PresetGallery.cpp"
