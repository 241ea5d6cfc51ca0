#include "VeskUI/Design/Views/Cards.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Controls.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"
#include "VeskUI/Design/Views/Panels.hpp"
#include "VeskUI/Design/Views/Surfaces.hpp"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <cmath>

namespace kestrune {

namespace {

constexpr const char* headingsProperty = "kestruneShowsSectionHeadings";

QLabel* plainLabel(const QString& text, const Theme::TextStyle& style, const Tone& tone, QWidget* owner) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(fontOf(style, owner));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colorOf(tone));
    label->setPalette(colours);
    return label;
}

// How many picker rows are made at a time as the list scrolls.
constexpr int lazyRowBatch = 64;

class PickerRow final : public ControlButton {
public:
    PickerRow(QWidget* content, bool isSelected, QWidget* parent)
        : ControlButton(parent) {
        setCheckable(true);
        setChecked(isSelected);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(8, 6, 8 + (isSelected ? 16 : 0), 6);
        layout->setSpacing(10);
        content->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(content, 1);
        setAccessibleName(content->accessibleName());
    }
    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        const ResolvedTheme theme = Palette::theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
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

PillButton::PillButton(QString title, bool isProminent, QWidget* parent)
    : ControlButton(parent)
    , isProminent_(isProminent) {
    setText(title);
    setAccessibleName(title);
}

void PillButton::setTint(std::optional<Tone> tint) {
    tint_ = tint;
    update();
}

void PillButton::setDestructive(bool isDestructive) {
    isDestructive_ = isDestructive;
    update();
}

void PillButton::setControlSize(ControlSize size) {
    size_ = size;
    updateGeometry();
    update();
}

void PillButton::setSymbol(std::string symbolName, SymbolPlace place) {
    symbolName_ = std::move(symbolName);
    symbolPlace_ = place;
    updateGeometry();
    update();
}

double PillButton::symbolWidth(const QFontMetricsF& text) const {
    return symbolName_.empty() ? 0 : text.height() + 8;
}

QSize PillButton::sizeHint() const {
    const PillMetrics metrics = pillMetrics(size_);
    const QFontMetricsF text(fontOf(metrics.font, this));
    return {static_cast<int>(std::ceil(text.horizontalAdvance(this->text()) + symbolWidth(text) +
                                       2 * metrics.horizontalPadding)),
            static_cast<int>(std::ceil(text.height() + 2 * metrics.verticalPadding))};
}

void PillButton::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    const ControlState state = controlState();
    const PillLook look = pillLook(isProminent_, pillTint(tint_, isDestructive_, theme), state.isPressed,
                                   state.isEnabled, theme);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(look.opacity);
    const QRectF bounds = rect();
    const double radius = std::max(0.0, std::min(bounds.width(), bounds.height()) / 2 - 0.01);
    drawShadow(painter, bounds, radius, look.glow.wideRadius, colorOf(look.glow.wide));
    drawShadow(painter, bounds, radius, look.glow.tightRadius, colorOf(look.glow.tight));
    QLinearGradient fill(bounds.topLeft(), bounds.bottomLeft());
    fill.setColorAt(0, colorOf(look.fillTop));
    fill.setColorAt(1, colorOf(look.fillBottom));
    painter.fillPath(pillPath(bounds), fill);
    if (look.border) {
        QLinearGradient border(bounds.topLeft(), bounds.bottomLeft());
        border.setColorAt(0, colorOf(look.border->first));
        border.setColorAt(1, colorOf(look.border->second));
        painter.strokePath(pillPath(bounds, 0.5), QPen(QBrush(border), 1));
    }
    if (look.brightness != 0) {
        painter.fillPath(pillPath(bounds),
                         QColor(0, 0, 0, static_cast<int>(std::lround(-look.brightness * 255))));
    }
    const QFont font = fontOf(pillMetrics(size_).font, this);
    painter.setFont(font);
    painter.setPen(colorOf(look.foreground));
    if (symbolName_.empty()) {
        painter.drawText(bounds, Qt::AlignCenter, text());
        return;
    }
    // Title and symbol centred together.
    const QFontMetricsF metrics(font);
    const double symbol = metrics.height();
    const double titleWidth = metrics.horizontalAdvance(text());
    const double start = bounds.center().x() - (titleWidth + symbolWidth(metrics)) / 2;
    const bool leads = symbolPlace_ == SymbolPlace::leading;
    const double titleStart = leads ? start + symbol + 8 : start;
    const double symbolStart = leads ? start : start + titleWidth + 8;
    painter.drawText(QRectF(titleStart, bounds.top(), titleWidth + 1, bounds.height()), Qt::AlignVCenter,
                     text());
    drawSymbol(painter, QRectF(symbolStart, bounds.center().y() - symbol / 2, symbol, symbol), symbolName_,
               symbol * 0.9, colorOf(look.foreground));
}

SymbolTile::SymbolTile(std::string symbolName, Tone tint, double size, QWidget* parent)
    : QWidget(parent)
    , symbolName_(std::move(symbolName))
    , tint_(tint)
    , size_(size) {
    setFixedSize(sizeHint());
}

QSize SymbolTile::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void paintSymbolTile(QPainter& painter, const QRectF& bounds, std::string_view symbolName, const Tone& tint) {
    const double radius = bounds.width() * 0.26;
    QLinearGradient wash(bounds.topLeft(), bounds.bottomLeft());
    wash.setColorAt(0, colorOf(tint, 0.26));
    wash.setColorAt(1, colorOf(tint, 0.12));
    painter.fillPath(roundedPath(bounds, radius), wash);
    painter.strokePath(roundedPath(bounds.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5),
                       QPen(colorOf(tint, 0.36), 1));
    drawSymbol(painter, bounds, symbolName, bounds.width() * 0.5, colorOf(tint));
}

void SymbolTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSymbolTile(painter, QRectF(0, 0, size_, size_), symbolName_, tint_);
}

void setShowsSectionHeadings(QWidget* page, bool shows) {
    page->setProperty(headingsProperty, shows);
    for (SectionCard* card : page->findChildren<SectionCard*>()) {
        card->refreshHeading();
    }
}

bool showsSectionHeadings(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        const QVariant shows = widget->property(headingsProperty);
        if (shows.isValid()) {
            return shows.toBool();
        }
    }
    return true;
}

bool extendsSelection() {
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    return held.testFlag(Qt::ShiftModifier) || held.testFlag(Qt::ControlModifier);
}

SectionCard::SectionCard(std::optional<QString> title, std::optional<QString> info, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    if (title) {
        heading_ = new QWidget;
        auto* row = new QHBoxLayout(heading_);
        row->setContentsMargins(4, 0, 0, 0);
        row->setSpacing(4);
        QLabel* label = plainLabel(*title, Theme::Typography::headline, Palette::textSecondary(), this);
        label->setAccessibleName(*title);
        row->addWidget(label);
        if (info) {
            row->addWidget(new InfoButton(*info));
        }
        row->addStretch();
        layout->addWidget(heading_);
    }
    auto* card = new Card(0);
    rows_ = new QVBoxLayout(card);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(0);
    layout->addWidget(card);
}

void SectionCard::addRow(QWidget* row) {
    rows_->addWidget(row);
}

bool SectionCard::isHeadingShown() const {
    return heading_ && showsSectionHeadings(this);
}

void SectionCard::refreshHeading() {
    if (heading_) {
        heading_->setVisible(isHeadingShown());
    }
}

void SectionCard::showEvent(QShowEvent* event) {
    refreshHeading();
    QWidget::showEvent(event);
}

SectionRow::SectionRow(std::string symbolName, Tone tint, QString title, std::optional<QString> subtitle,
                       std::optional<QString> info, QWidget* trailing, QWidget* parent)
    : QWidget(parent) {
    setMinimumHeight(52);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(12);
    layout->addWidget(new SymbolTile(std::move(symbolName), tint, 32), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // A title that does not fit beside its control goes onto a second line rather than being cut.
    texts->addWidget(wrappingLabel(title, Theme::Typography::body, Palette::textPrimary, this));
    if (subtitle) {
        texts->addWidget(oneLineLabel(*subtitle, Theme::Typography::caption, Palette::textSecondary, this));
    }
    layout->addLayout(texts, 1);
    if (info) {
        layout->addWidget(new InfoButton(*info), 0, Qt::AlignVCenter);
    }
    layout->addSpacing(12);
    if (trailing) {
        layout->addWidget(trailing, 0, Qt::AlignVCenter);
    }
}

HoverRow::HoverRow(Look look, QWidget* parent)
    : QWidget(parent)
    , look_(look) {
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void HoverRow::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    isHovering_ = true;
    update();
}

void HoverRow::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    isHovering_ = false;
    update();
}

void HoverRow::paintEvent(QPaintEvent*) {
    const ToneSource fill = isHovering_ ? Palette::fillHover : look_.restingFill;
    if (fill == nullptr && !look_.isOutlined) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape =
        look_.cornerRadius ? roundedPath(QRectF(rect()), *look_.cornerRadius) : pillPath(QRectF(rect()));
    if (fill != nullptr) {
        painter.fillPath(shape, colorOf(fill()));
    }
    if (look_.isOutlined) {
        strokeInside(painter, shape, colorOf(Palette::hairline()), 1);
    }
}

QSize HoverRowButton::sizeHint() const {
    return layout() ? layout()->sizeHint() : QSize();
}

void HoverRowButton::paintEvent(QPaintEvent*) {}

RowDivider::RowDivider(QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(58, 0, 0, 0);
    layout->addWidget(new Hairline);
}

SheetHeader::SheetHeader(QString title, std::function<void()> onClose, QWidget* accessory, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* label = oneLineLabel(title, Theme::Typography::title, Palette::textPrimary, this);
    label->setAccessibleName(title);
    layout->addWidget(label, 1);
    layout->addSpacing(12);
    if (accessory) {
        layout->addWidget(accessory);
    }
    close_ = new IconButton("xmark", qTranslated("Fechar"), IconProminence::quiet(), 28);
    close_->setFixedSize(28, 28);
    layout->addWidget(close_);
    connect(close_, &QAbstractButton::clicked, this, [onClose] { onClose(); });
    // The close button is the sheet's cancel action.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, close_, &QAbstractButton::click);
}

PickerPopoverContent::PickerPopoverContent(QString title, QString prompt, std::size_t itemCount,
                                           Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , itemCount_(itemCount)
    , callbacks_(std::move(callbacks)) {
    setFixedSize(300, 380);
    for (std::size_t item = 0; item < itemCount_; ++item) {
        searchTexts_.push_back(callbacks_.searchText(item));
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    QLabel* heading = plainLabel(title, Theme::Typography::headline, Palette::textPrimary(), this);
    heading->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(heading);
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
    refresh();
}

QString PickerPopoverContent::emptyText() const {
    return empty_->isVisibleTo(this) ? empty_->text() : QString();
}

void PickerPopoverContent::refresh() {
    const std::string query = search_->editor()->text().toStdString();
    shown_ = pickerMatches(query, searchTexts_);
    builtRows_ = 0;
    list_->setModel(nullptr);
    delete rows_;
    rows_ = nullptr;
    QWidget* first = shown_.empty() ? nullptr : makeRow(0);
    // Rows share one height, with the one-point gap below each.
    rowHeight_ = first != nullptr ? first->sizeHint().height() + 1 : 0;
    rows_ = new LazyRowsModel(
        static_cast<int>(shown_.size()),
        [this](int, int role) -> QVariant {
            if (role == Qt::SizeHintRole) {
                return QSize(list_->viewport()->width(), rowHeight_);
            }
            return {};
        },
        lazyRowBatch, this);
    connect(rows_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int from, int to) { makeRows(from, to); });
    list_->setModel(rows_);
    if (first != nullptr) {
        list_->setIndexWidget(rows_->index(0), first);
        makeRows(1, rows_->rowCount() - 1);
    }
    const bool isEmpty = shown_.empty();
    list_->setVisible(!isEmpty);
    emptySymbol_->setVisible(isEmpty);
    empty_->setVisible(isEmpty);
    empty_->setText(itemCount_ == 0 ? qTranslated("Nada por aqui") : qText(L10n::tr("Nada com “%@”", query)));
}

QWidget* PickerPopoverContent::makeRow(std::size_t shownIndex) {
    const std::size_t item = shown_[shownIndex];
    auto* row = new PickerRow(callbacks_.row(item), callbacks_.isSelected(item), nullptr);
    connect(row, &QAbstractButton::clicked, this, [this, item] { callbacks_.onPick(item); });
    ++builtRows_;
    return row;
}

void PickerPopoverContent::makeRows(int first, int last) {
    for (int index = first; index <= last; ++index) {
        list_->setIndexWidget(rows_->index(index), makeRow(static_cast<std::size_t>(index)));
    }
}

} // namespace kestrune
