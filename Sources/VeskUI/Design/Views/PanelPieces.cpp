/*
 * Small widgets that paint themselves, and the helpers that put them into a panel. Those that draw
 * keep only their content: they look fonts and colours up again on each paint, and
 * ThemeNotifier::changed merely asks them to repaint. PanelIdentity stacks badge, texts, pill and
 * note into a column, and showPanelIdentity swaps one such column for another. What is read out
 * travels as dynamic properties: markAsHeading and setAccessibleValue install the factory, set a
 * property and then renew the widget's interface, in that order, so that the factory finds the
 * property when it is next asked.
 */
#include "VeskUI/Design/Views/PanelPieces.hpp"

#include "VeskUI/Design/MotionScope.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/PanelLooks.hpp"
#include "VeskUI/Design/Views/ControlButtonAccessible.hpp"
#include "VeskUI/Design/Views/Hairline.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>
#include <mutex>

namespace kestrune {

namespace {

// Less the padding on both sides this leaves 216 - 2 * 20 = 176 for the texts, the width that
// IdentityTexts gives as its hint.
constexpr int identityWidth = 216;
constexpr int identityPadding = 20;
constexpr int badgeSide = 60;
constexpr double titleMinimumScale = 0.7;
constexpr int subtitleLines = 2;
constexpr double titleToSubtitle = 4;
constexpr double pillHorizontalPadding = 10, pillVerticalPadding = 4, pillSymbolGap = 4;
constexpr int dividerInset = 20;
constexpr double sectionTitleKerning = 0.4;
constexpr int sectionTitleLeading = 4;
constexpr int scrollBarWidth = 10, scrollBarEndMargin = 12, scrollBarSideMargin = 3,
              panelScrollHandleMinimum = 24;
constexpr double scrollHandleOpacity = 0.55, scrollHandleHeldOpacity = 0.85;
// These names join the setters at the end of the file to the factory, which knows a widget only by
// its properties.
constexpr const char* headingProperty = "kestruneHeading";
constexpr const char* valueProperty = "kestruneAccessibleValue";

// Rounded up to a whole pixel, so that stacked lines start on whole pixels and the casts to int in
// the height calculations cut nothing off.
double textLineHeight(const QFont& font) {
    return std::ceil(QFontMetricsF(font).height());
}

// A text that wraps onto at most a few lines and takes the height it needs.
class WrappedText final : public QWidget {
public:
    WrappedText(QString text, Theme::TextStyle style, ToneSource tone, int maxLines, QWidget* parent)
        : QWidget(parent)
        , text_(std::move(text))
        , style_(style)
        , tone_(tone)
        , maxLines_(maxLines) {
        // The height is fixed for a given width: the layout asks heightForWidth and gives the text
        // just that, neither stretched nor squeezed.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setAccessibleName(text_);
        // QWidget::update has several overloads, and the empty qOverload picks the one without
        // arguments. With `this` as the receiver the connection ends with the widget.
        connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    }

    bool hasHeightForWidth() const override { return true; }
    // Wraps with the same call as paintEvent, so the height asked for is the height drawn: two
    // lines of 16 ask for 32. Change one and the other must follow.
    int heightForWidth(int width) const override {
        const QFont font = fontOf(style_, this);
        return static_cast<int>(wrappedLines(text_, font, width, maxLines_).size() * textLineHeight(font));
    }
    // The size of the whole text on a single line; once a width is settled, heightForWidth gives
    // the real height.
    QSize sizeHint() const override {
        const QFont font = fontOf(style_, this);
        return {static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text_))),
                static_cast<int>(textLineHeight(font))};
    }
    // A minimum width of 0 lets a narrow column wrap the text instead of being pushed wider by it.
    QSize minimumSizeHint() const override { return {0, heightForWidth(width())}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFont font = fontOf(style_, this);
        painter.setFont(font);
        painter.setPen(colorOf(tone_()));
        double y = 0;
        for (const QString& line : wrappedLines(text_, font, width(), maxLines_)) {
            painter.drawText(QRectF(0, y, width(), textLineHeight(font)), Qt::AlignLeft | Qt::AlignVCenter,
                             line);
            y += textLineHeight(font);
        }
    }

private:
    QString text_;
    Theme::TextStyle style_;
    // Called on each paint instead of keeping a colour, so a change of theme shows at the next
    // repaint.
    ToneSource tone_;
    int maxLines_;
};

// The title over the subtitle, drawn as one element so that it is read out as one.
class IdentityTexts final : public QWidget {
public:
    IdentityTexts(QString title, QString subtitle, QWidget* parent)
        : QWidget(parent)
        , title_(std::move(title))
        , subtitle_(std::move(subtitle)) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        // Read as "title, subtitle"; without a subtitle the comma goes too.
        setAccessibleName(subtitle_.isEmpty() ? title_ : title_ + QStringLiteral(", ") + subtitle_);
        connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    }

    bool hasHeightForWidth() const override { return true; }
    // The title counts as one line at its full size, however far it is shrunk later. With a title
    // line of 26 and two subtitle lines of 18 the height is 26 + 4 + 36 = 66; when there are no
    // subtitle lines the gap of 4 is left out as well.
    int heightForWidth(int width) const override {
        const double subtitle = wrappedLines(subtitle_, subtitleFont(), width, subtitleLines).size() *
                                textLineHeight(subtitleFont());
        return static_cast<int>(textLineHeight(titleFont()) +
                                (subtitle > 0 ? titleToSubtitle + subtitle : 0));
    }
    QSize sizeHint() const override { return {identityWidth - 2 * identityPadding, heightForWidth(width())}; }
    QSize minimumSizeHint() const override { return {0, heightForWidth(width())}; }

    // The title's font once fitted to the width.
    QFont shownTitleFont() const { return fitText(title_, titleFont(), width(), titleMinimumScale).font; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const FittedText title = fitText(title_, titleFont(), width(), titleMinimumScale);
        painter.setFont(title.font);
        painter.setPen(colorOf(Palette::textPrimary()));
        // As high as the unshrunk font, to agree with heightForWidth: a title that had to shrink
        // is centred in that line and the subtitle stays where it was.
        const QRectF titleLine(0, 0, width(), textLineHeight(titleFont()));
        // The fitting stops at the smallest scale, so a very long title can still be too wide; it
        // is then cut here.
        painter.drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter,
                         elidedAtWord(title.text, title.font, width()));
        painter.setFont(subtitleFont());
        painter.setPen(colorOf(Palette::textSecondary()));
        double y = titleLine.bottom() + titleToSubtitle;
        for (const QString& line : wrappedLines(subtitle_, subtitleFont(), width(), subtitleLines)) {
            painter.drawText(QRectF(0, y, width(), textLineHeight(subtitleFont())),
                             Qt::AlignLeft | Qt::AlignVCenter, line);
            y += textLineHeight(subtitleFont());
        }
    }

private:
    QFont titleFont() const { return fontOf(Theme::Typography::title, this); }
    QFont subtitleFont() const { return fontOf(Theme::Typography::body, this); }

    QString title_;
    QString subtitle_;
};

// A button whose value is read out with its name.
class ValuedButtonAccessibility final : public ControlButtonAccessible {
public:
    explicit ValuedButtonAccessibility(QAbstractButton* button)
        : ControlButtonAccessible(button) {
        // Objects connected to this signal are reported to assistive technologies as controlled by
        // the button.
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    // The property is read at each question, so a later value needs no new interface.
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? widget()->property(valueProperty).toString()
                                          : ControlButtonAccessible::text(kind);
    }
};

// The class name is ignored; the properties alone decide. A heading is tested first and wins over
// a value. An unset property is invalid and so matches neither test, while an empty string is
// still a valid value. Null leaves the widget to the other factories.
QAccessibleInterface* panelPieceInterface(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    if (widget->property(headingProperty).toBool()) {
        return new QAccessibleWidget(widget, QAccessible::Heading);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget);
        button && widget->property(valueProperty).isValid()) {
        return new ValuedButtonAccessibility(button);
    }
    return nullptr;
}

// Both setters come through here for every widget they mark; the flag lets only the first call
// install the factory.
void installPanelPieceAccessibility() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(panelPieceInterface); });
}

QString scrollBarSheet() {
    const auto handle = [](double opacity) {
        // HexArgb keeps the opacity in the name; the default form of name() would drop it.
        return colorOf(Palette::textTertiary(), opacity).name(QColor::HexArgb);
    };
    // Each arg fills the lowest-numbered marker still left, so the calls must stay in the order of
    // the numbers. The handle's radius is half of what the side margins leave of the bar: (10 - 2
    // * 3) / 2 = 2. Arrows of height 0 and empty pages leave just the handle visible.
    return QStringLiteral(
               "QScrollBar:vertical { background: transparent; width: %1px; margin: %2px %3px; }"
               "QScrollBar::handle:vertical { background: %4; border-radius: %5px; min-height: %6px; }"
               "QScrollBar::handle:vertical:hover, QScrollBar::handle:vertical:pressed "
               "{ background: %7; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical "
               "{ height: 0; border: none; background: none; }"
               "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
        .arg(scrollBarWidth)
        .arg(scrollBarEndMargin)
        .arg(scrollBarSideMargin)
        .arg(handle(scrollHandleOpacity))
        .arg((scrollBarWidth - 2 * scrollBarSideMargin) / 2)
        .arg(panelScrollHandleMinimum)
        .arg(handle(scrollHandleHeldOpacity));
}

} // namespace

OriginPill::OriginPill(OriginBadge badge, QWidget* parent)
    : QWidget(parent)
    , badge_(std::move(badge)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(qText(badge_.text));
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

// Adds up the same parts that paintEvent lays out. With a symbol of 11 and a text 50.2 wide: 2 *
// 10 + 11 + 4 + 50.2 = 85.2, rounded up to 86 so that the text is not cut for a fraction of a
// pixel.
QSize OriginPill::sizeHint() const {
    const QFont font = fontOf(Theme::Typography::caption.weighted(Theme::FontWeight::medium), this);
    const double symbol = Theme::Typography::caption.size;
    const double width = 2 * pillHorizontalPadding + symbol + pillSymbolGap +
                         QFontMetricsF(font).horizontalAdvance(qText(badge_.text));
    return QSizeF(std::ceil(width), textLineHeight(font) + 2 * pillVerticalPadding).toSize();
}

void OriginPill::paintEvent(QPaintEvent*) {
    const OriginPillLook look = originPillLook(badge_.isAccented, Palette::theme());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    painter.fillPath(pillPath(bounds), colorOf(look.capsule));
    const double symbol = Theme::Typography::caption.size;
    const QRectF symbolRect(pillHorizontalPadding, (height() - symbol) / 2, symbol, symbol);
    drawSymbol(painter, symbolRect, badge_.symbolName, symbol, colorOf(look.text));
    const QFont font = fontOf(Theme::Typography::caption.weighted(Theme::FontWeight::medium), this);
    painter.setFont(font);
    painter.setPen(colorOf(look.text));
    // The text starts after the symbol and its gap, at 10 + 11 + 4 = 25 for a symbol of 11, and
    // ends 10 before the right edge. It is cut only when the pill is given less than its size
    // hint.
    const QRectF textRect = bounds.adjusted(symbolRect.right() + pillSymbolGap, 0, -pillHorizontalPadding, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     elidedAtWord(qText(badge_.text), font, textRect.width()));
}

PanelIdentity::PanelIdentity(Texts texts, QWidget* badge, QWidget* parent)
    : QWidget(parent) {
    setFixedWidth(identityWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(identityPadding, identityPadding, identityPadding, identityPadding);
    column->setSpacing(12);

    // Made even when there is no badge, so that the title starts at the same height in every
    // column.
    auto* badgeFrame = new QWidget(this);
    badgeFrame->setFixedSize(badgeSide, badgeSide);
    auto* badgeLayout = new QHBoxLayout(badgeFrame);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    if (badge) {
        // Adding the badge to the layout makes it a child of the frame, so it is deleted along
        // with the column.
        badgeLayout->addWidget(badge, 0, Qt::AlignCenter);
    }
    column->addWidget(badgeFrame, 0, Qt::AlignLeft);

    textBlock_ = new IdentityTexts(texts.title, texts.subtitle, this);
    column->addWidget(textBlock_);
    // Without an origin or a note no widget is made, and originPill() and note() return null.
    if (texts.origin) {
        originPill_ = new OriginPill(*texts.origin, this);
        column->addWidget(originPill_, 0, Qt::AlignLeft);
    }
    if (texts.note) {
        note_ = new WrappedText(*texts.note, Theme::Typography::footnote, &Palette::caution, 2, this);
        column->addWidget(note_);
    }
    // Takes up the spare height, which keeps the action row at the bottom edge.
    column->addStretch(1);
    actions_ = new QHBoxLayout;
    actions_->setSpacing(8);
    column->addLayout(actions_);
}

void showPanelIdentity(QHBoxLayout& columns, PanelIdentity*& shown, PanelIdentity* next) {
    if (shown != nullptr) {
        // replaceWidget hands back the old layout item, which now belongs to the caller and is
        // deleted here; the widget it held lives on and is dealt with below.
        delete columns.replaceWidget(shown, next);
        // It may hold the button whose press brought this change.
        shown->hide();
        // The deletion waits for the event loop; until then hide() is what keeps the old column,
        // no longer in any layout, off the screen.
        shown->deleteLater();
    } else {
        columns.insertWidget(0, next);
    }
    // `shown` is the caller's own pointer; from here on it no longer names the column that is due
    // to be deleted.
    shown = next;
    shown->show();
    revealWithMotion(shown);
}

PanelColumnDivider::PanelColumnDivider(QWidget* parent)
    : QWidget(parent) {
    setFixedWidth(1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void PanelColumnDivider::paintEvent(QPaintEvent*) {
    // At a height of 300 the line starts at 20 and is 260 long. Below 40 the insets would make it
    // negative, so it is held at 0 and nothing is drawn.
    QPainter(this).fillRect(QRect(0, dividerInset, 1, std::max(0, height() - 2 * dividerInset)),
                            colorOf(Palette::hairline()));
}

PanelSectionTitle::PanelSectionTitle(QString text, QWidget* parent)
    : QWidget(parent)
    , shown_(text.toUpper()) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    markAsHeading(this, shown_);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

// Shared by sizeHint and paintEvent, so that the letter spacing is measured as well as drawn:
// without it a title of ten letters would ask for 4 pixels too few and be cut.
QFont PanelSectionTitle::titleFont() const {
    QFont font = fontOf(Theme::Typography::footnote.weighted(Theme::FontWeight::semibold), this);
    font.setLetterSpacing(QFont::AbsoluteSpacing, sectionTitleKerning);
    return font;
}

QSize PanelSectionTitle::sizeHint() const {
    const QFont font = titleFont();
    return QSizeF(sectionTitleLeading + std::ceil(QFontMetricsF(font).horizontalAdvance(shown_)),
                  textLineHeight(font))
        .toSize();
}

void PanelSectionTitle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFont font = titleFont();
    painter.setFont(font);
    painter.setPen(colorOf(Palette::textSecondary()));
    const QRectF line = QRectF(rect()).adjusted(sectionTitleLeading, 0, 0, 0);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, elidedAtWord(shown_, font, line.width()));
}

PanelRowDivider::PanelRowDivider(double inset, QWidget* parent)
    : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    // Margins are whole pixels, so the inset is rounded to the nearest one: 43.5 becomes 44.
    row->setContentsMargins(static_cast<int>(std::lround(inset)), 0, 0, 0);
    row->addWidget(new Hairline(Qt::Horizontal, this));
}

PanelIconTile::PanelIconTile(std::string symbolName, bool isActive, double size, QWidget* parent)
    : QWidget(parent)
    , symbolName_(std::move(symbolName))
    , isActive_(isActive)
    , size_(size) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

// A side of 30.5 asks for 31 pixels; paintEvent then centres the tile, 0.25 in from each edge.
QSize PanelIconTile::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void PanelIconTile::paintEvent(QPaintEvent*) {
    const IconTileLook look = iconTileLook(isActive_, size_, Palette::theme());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tile((width() - size_) / 2, (height() - size_) / 2, size_, size_);
    // Both glows are drawn before the fill, which covers the part of them that lies under the
    // tile.
    drawShadow(painter, tile, look.cornerRadius, look.glow.tightRadius, colorOf(look.glow.tight));
    drawShadow(painter, tile, look.cornerRadius, look.glow.wideRadius, colorOf(look.glow.wide));
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, colorOf(look.fillTop));
    fill.setColorAt(1, colorOf(look.fillBottom));
    painter.fillPath(roundedPath(tile, look.cornerRadius), fill);
    drawSymbol(painter, tile, symbolName_, look.symbolSize, colorOf(look.symbol));
}

QScrollArea* quietScrollArea(QWidget* content, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    // setWidget takes ownership of the content and turns its autoFillBackground on, so that can be
    // switched off only after this call.
    scroll->setWidget(content);
    // The area fills what it is given; the panel's own surface shows through instead.
    content->setAutoFillBackground(false);
    return scroll;
}

void showScrollBarWhenNeeded(QScrollArea* area) {
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QScrollBar* bar = area->verticalScrollBar();
    bar->setStyleSheet(scrollBarSheet());
    // The sheet holds finished colour names, not references to the palette, so it has to be built
    // again for each theme. The bar as context ends the connection when the bar goes.
    QObject::connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, bar,
                     [bar] { bar->setStyleSheet(scrollBarSheet()); });
}

void profileTypography(QWidget* widget, const std::optional<ProfileTypeDesign>& design) {
    if (design) {
        setTypeDesign(widget, *design);
    }
}

void markAsHeading(QWidget* widget, const QString& spokenName) {
    installPanelPieceAccessibility();
    widget->setProperty(headingProperty, true);
    widget->setAccessibleName(spokenName);
    // Comes last: the next question makes a new interface, and by then the factory and the
    // property must both be in place.
    renewAccessibleInterface(widget);
}

void setAccessibleValue(QAbstractButton* button, const QString& value) {
    installPanelPieceAccessibility();
    // Must be asked before the property is set, as it is valid ever after. Only the first value
    // changes which interface the button needs; later ones are read through the interface it has.
    const bool isNew = !button->property(valueProperty).isValid();
    button->setProperty(valueProperty, value);
    if (isNew) {
        renewAccessibleInterface(button);
    }
}

void renewAccessibleInterface(QWidget* widget) {
    // The query returns the interface already kept or makes one; either way it is dropped, and
    // null means that there is nothing to drop. Deleting it by its id also takes it out of Qt's
    // cache, which deleting the pointer alone would not.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

} // namespace kestrune

#include "moc_PanelPieces.cpp"
