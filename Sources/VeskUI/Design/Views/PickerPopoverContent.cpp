/*
 * Filters a list of items by a typed query and reports the one the user picks. The search texts
 * are fetched once, and each change of the query turns them into shown_, which holds item indices
 * in display order: a row number has to go through shown_ before it reaches a callback. Each
 * refresh drops the list's model for a new one, and row widgets are laid over its entries as the
 * model inserts them. When nothing matches, a symbol and a text take the list's place.
 */
#include "VeskUI/Design/Views/PickerPopoverContent.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"
#include "VeskUI/Design/Views/SymbolTile.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrune {

namespace {

// How many picker rows are made at a time as the list scrolls.
constexpr int lazyRowBatch = 64;

// A checkable button wrapped around the widget the caller supplies; the checked state is what
// marks the current choice when painting.
class PickerRow final : public ControlButton {
public:
    PickerRow(QWidget* content, bool isSelected, QWidget* parent)
        : ControlButton(parent) {
        setCheckable(true);
        setChecked(isSelected);
        auto* layout = new QHBoxLayout(this);
        // A marked row keeps 24 free on the right: the checkmark is 14 wide and sits 8 from the
        // edge, which leaves 2 between it and the content.
        layout->setContentsMargins(8, 6, 8 + (isSelected ? 16 : 0), 6);
        layout->setSpacing(10);
        // Mouse events pass through the content to the button, which would otherwise miss clicks
        // and hover wherever the content lies.
        content->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(content, 1);
        setAccessibleName(content->accessibleName());
    }
    // refresh() takes the height of every row from the first row's hint, so this has to follow the
    // content through the layout.
    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        const ResolvedTheme theme = Palette::theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The mark wins over hover: a checked row keeps its accent fill under the pointer.
        const Tone fill = isChecked()
                              ? faded(theme.accent.accent, 0.2)
                              : (controlState().isHovered ? theme.overlays.fillHover : Tone{0, 0, 0, 0});
        painter.fillPath(roundedPath(rect(), 8), colorOf(fill));
        if (isChecked()) {
            drawSymbol(painter, QRectF(width() - 8 - 14, 0, 14, height()), "checkmark", 12,
                       colorOf(theme.accent.bright));
        }
    }
};

} // namespace

PickerPopoverContent::PickerPopoverContent(QString title, QString prompt, std::size_t itemCount,
                                           Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , itemCount_(itemCount)
    , callbacks_(std::move(callbacks)) {
    setFixedSize(300, 380);
    // Asked once per item, so typing filters stored texts; a text that changes later is not picked
    // up.
    for (std::size_t item = 0; item < itemCount_; ++item) {
        searchTexts_.push_back(callbacks_.searchText(item));
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    QLabel* heading = plainLabel(title, Theme::Typography::headline, Palette::textPrimary(), this);
    heading->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(heading);
    // Submitting the search picks the first match, and does nothing when there is none.
    search_ = new SearchField(prompt, [this] {
        if (!shown_.empty()) {
            callbacks_.onPick(shown_.front());
        }
    });
    layout->addWidget(search_);
    list_ = new LazyList;
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows' size hint reads the viewport's width, so the items are laid out again when the
    // list is resized.
    list_->setResizeMode(QListView::Adjust);
    list_->viewport()->setAutoFillBackground(false);
    list_->setAttribute(Qt::WA_TranslucentBackground);
    layout->addWidget(list_, 1);
    emptySymbol_ = new SymbolTile(itemCount_ == 0 ? "tray" : "magnifyingglass", Palette::textTertiary(), 40);
    layout->addWidget(emptySymbol_, 0, Qt::AlignHCenter);
    empty_ = plainLabel({}, Theme::Typography::body, Palette::textSecondary(), this);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setWordWrap(true);
    layout->addWidget(empty_);
    connect(search_, &SearchField::textChanged, this, [this] { refresh(); });
    // Comes last because refresh() uses the search field, the list and both widgets of the empty
    // state.
    refresh();
}

QString PickerPopoverContent::emptyText() const {
    // Asks whether the label is hidden within this widget, so the answer holds even while the
    // popover itself is not on screen.
    return empty_->isVisibleTo(this) ? empty_->text() : QString();
}

void PickerPopoverContent::refresh() {
    const std::string query = search_->editor()->text().toStdString();
    shown_ = pickerMatches(query, searchTexts_);
    builtRows_ = 0;
    // The view lets go of the old model before it is deleted. The delete is explicit because the
    // model's parent is this widget, and old models would otherwise pile up with each keystroke
    // until it is destroyed.
    list_->setModel(nullptr);
    delete rows_;
    rows_ = nullptr;
    // Made ahead of the model, because the model's size hints need rowHeight_, which is measured
    // on this row. It has no parent until setIndexWidget hands it to the list below.
    QWidget* first = shown_.empty() ? nullptr : makeRow(0);
    // Rows share one height, with the one-point gap below each.
    rowHeight_ = first != nullptr ? first->sizeHint().height() + 1 : 0;
    rows_ = new LazyRowsModel(
        static_cast<int>(shown_.size()),
        [this](int row, int role) -> QVariant {
            if (role == Qt::SizeHintRole) {
                return QSize(list_->viewport()->width(), rowHeight_);
            }
            // A screen reader reads the list's items, not the rows drawn over them: each is named as
            // its row is.
            if (role == Qt::AccessibleTextRole) {
                return qText(searchTexts_[shown_[static_cast<std::size_t>(row)]]);
            }
            return {};
        },
        lazyRowBatch, this);
    // Rows the model adds later get their widgets here; those it holds from the start are made by
    // hand below.
    connect(rows_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int from, int to) { makeRows(from, to); });
    list_->setModel(rows_);
    if (first != nullptr) {
        list_->setIndexWidget(rows_->index(0), first);
        // Starts at 1 because row 0 already has its widget. With 64 rows in the model this makes 1
        // to 63; with a single row the range is 1 to 0 and nothing is made.
        makeRows(1, rows_->rowCount() - 1);
    }
    const bool isEmpty = shown_.empty();
    list_->setVisible(!isEmpty);
    emptySymbol_->setVisible(isEmpty);
    empty_->setVisible(isEmpty);
    // An empty source and a query without matches read differently; only the second names the
    // query.
    empty_->setText(itemCount_ == 0 ? qTranslated("Nada por aqui") : qText(L10n::tr("Nada com “%@”", query)));
}

QWidget* PickerPopoverContent::makeRow(std::size_t shownIndex) {
    const std::size_t item = shown_[shownIndex];
    auto* row = new PickerRow(callbacks_.row(item), callbacks_.isSelected(item), nullptr);
    // Captures the item and not its row, since the same row can stand for another item after the
    // next refresh.
    connect(row, &QAbstractButton::clicked, this, [this, item] { callbacks_.onPick(item); });
    ++builtRows_;
    return row;
}

// Both ends are inclusive, as in rowsInserted; a last below first makes nothing.
void PickerPopoverContent::makeRows(int first, int last) {
    for (int index = first; index <= last; ++index) {
        list_->setIndexWidget(rows_->index(index), makeRow(static_cast<std::size_t>(index)));
    }
}

} // namespace kestrune

#include "moc_PickerPopoverContent.cpp"
