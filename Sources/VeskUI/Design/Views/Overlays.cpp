#include "VeskUI/Design/Views/Overlays.hpp"

#include "VeskUI/Design/PopupPlacement.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PopoverCard.hpp"
#include "VeskUI/Design/Views/ReadingOrderFocus.hpp"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrune {

namespace {
constexpr double popupGap = 6;
}

AnchoredPopup::AnchoredPopup(QWidget* anchor)
    : OutlinedWindow(anchor, Qt::Popup | Qt::FramelessWindowHint)
    , anchor_(anchor) {}

void AnchoredPopup::toggle() {
    if (isVisible()) {
        hide();
    } else {
        showAtAnchor();
    }
}

void AnchoredPopup::showAtAnchor() {
    adjustSize();
    const QRect anchorRect(anchor_->mapToGlobal(QPoint(0, 0)), anchor_->size());
    const QScreen* screen = anchor_->screen() ? anchor_->screen() : QGuiApplication::primaryScreen();
    const QRect free = screen->availableGeometry();
    const Rect frame = popupFrame(
        {double(anchorRect.x()), double(anchorRect.y()), double(anchorRect.width()),
         double(anchorRect.height())},
        {double(width()), double(height())},
        {double(free.x()), double(free.y()), double(free.width()), double(free.height())}, popupGap);
    move(static_cast<int>(frame.x), static_cast<int>(frame.y));
    show();
    focusFirstControl();
}

void AnchoredPopup::focusFirstControl() {
    const QWidget* focused = QApplication::focusWidget();
    if (!isVisible() || (focused != nullptr && isAncestorOf(focused))) {
        return;
    }
    // A search or a name is typed at once; elsewhere the first control, as the arrows start there.
    const std::vector<QWidget*> controls = ReadingOrderFocus::controls(this);
    const auto field =
        std::ranges::find_if(controls, [](QWidget* control) { return qobject_cast<QLineEdit*>(control); });
    if (QWidget* chosen = field != controls.end() ? *field : controls.empty() ? nullptr : controls.front()) {
        chosen->setFocus(Qt::PopupFocusReason);
    }
}

void AnchoredPopup::showContent(QWidget* content) {
    if (layout() == nullptr) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
    }
    content->setParent(this);
    layout()->addWidget(content);
    content_ = content;
    showAtAnchor();
}

void AnchoredPopup::hideEvent(QHideEvent* event) {
    OutlinedWindow::hideEvent(event);
    emit closed();
    if (content_ != nullptr) {
        // It may hold the control whose press closed the popup: it goes once that event is over.
        layout()->removeWidget(content_);
        content_->hide();
        content_->deleteLater();
        content_ = nullptr;
    }
}

void AnchoredPopup::keyPressEvent(QKeyEvent* event) {
    // What a control inside does with an arrow (a list's rows, a field's cursor) it keeps.
    if ((event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) &&
        event->modifiers() == Qt::NoModifier) {
        focusNextPrevChild(event->key() == Qt::Key_Down);
        return;
    }
    OutlinedWindow::keyPressEvent(event);
}

QPainterPath AnchoredPopup::outline() const {
    return popoverOutline(rect());
}

void AnchoredPopup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    fillOutline(painter, *this, outline(), popoverFill());
    painter.strokePath(outline(), QPen(popoverEdge(), 1));
}

WindowConfirmation::WindowConfirmation(QWidget* window, const Texts& texts)
    : WindowSheet(window, texts.title) {
    auto* title = new QLabel(texts.title);
    title->setTextFormat(Qt::PlainText);
    title->setFont(fontOf(Theme::Typography::headline, this));
    auto* message = new QLabel(texts.message);
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setFont(fontOf(Theme::Typography::body, this));
    // Some questions need no more than their title.
    message->setVisible(!texts.message.isEmpty());
    cancel_ = new QPushButton(texts.cancel);
    confirm_ = new QPushButton(texts.confirm);
    // A destructive question never answers yes to a stray Return.
    confirm_->setDefault(!texts.isDestructive);
    cancel_->setDefault(texts.isDestructive);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addWidget(confirm_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(message);
    layout->addLayout(buttons);
    connect(confirm_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, this,
            [this](int result) { emit answered(result == QDialog::Accepted); });
}

LazyRowsModel::LazyRowsModel(int totalRows, RowData rowData, int batch, QObject* parent)
    : QAbstractListModel(parent)
    , total_(std::max(0, totalRows))
    , loaded_(std::min(total_, batch))
    , batch_(std::max(1, batch))
    , rowData_(std::move(rowData)) {}

int LazyRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : loaded_;
}

QVariant LazyRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= loaded_) {
        return {};
    }
    return rowData_(index.row(), role);
}

bool LazyRowsModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && loaded_ < total_;
}

void LazyRowsModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) {
        return;
    }
    const int next = std::min(total_, loaded_ + batch_);
    beginInsertRows({}, loaded_, next - 1);
    loaded_ = next;
    endInsertRows();
}

LazyList::LazyList(QWidget* parent)
    : QListView(parent) {
    setUniformItemSizes(true);
    setLayoutMode(QListView::Batched);
    setBatchSize(64);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

} // namespace kestrune

#include "moc_Overlays.cpp"
