/*
 * Paints the themed surfaces of the interface, wraps items into lines, and turns Qt's key events
 * into those a shortcut recording takes. The painted surfaces read the palette while painting, so
 * for most a repaint on the theme notifier's signal is enough; a label inside a callout keeps its
 * own palette and has to be given the new colour. The flow layout leaves the arithmetic to
 * FlowArrangement and applies the frames it gets back. For recording, an application-wide event
 * filter translates keys and modifiers and hands them to a handler, whose answer decides whether
 * the event goes further.
 */
#include "VeskUI/Design/Views/Surfaces.hpp"

#include "VeskRules/Catalog/ShortcutFormatter.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/FlowArrangement.hpp"
#include "VeskUI/Design/Palette.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

namespace kestrune {

namespace {

void setTextColour(QLabel* label, const Tone& tone) {
    // The palette is copied and put back with one role changed, so the label's other colours stay
    // as they were.
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colorOf(tone));
    label->setPalette(colours);
}

} // namespace

Card::Card(double padding, QWidget* parent, double radius)
    : QWidget(parent)
    , radius_(radius) {
    // Margins are whole pixels, so a padding of 12.5 becomes 13. They inset what is laid out
    // inside; paintEvent works from rect(), which ignores them, so the card still fills the
    // widget.
    const int margin = static_cast<int>(std::lround(padding));
    setContentsMargins(margin, margin, margin, margin);
    // update has several overloads, and qOverload<>() picks the one without arguments.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void Card::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    // The shadow sits 8 lower than the card and is drawn first, so the fill covers its inner part
    // as far as the fill is opaque.
    drawShadow(painter, bounds, radius_, 16, colorOf(theme.overlays.shadow, theme.overlays.cardShadow),
               {0, 8});
    painter.fillPath(roundedPath(bounds, radius_), colorOf(theme.surfaces.surface, theme.overlays.cardFill));
    QLinearGradient edge(bounds.topLeft(), bounds.bottomLeft());
    edge.setColorAt(0, colorOf(theme.overlays.edgeTop));
    edge.setColorAt(1, colorOf(theme.overlays.edgeBottom));
    // Moving the path in by half a pixel puts the one-pixel line wholly inside the widget, where
    // its outer half would otherwise be clipped. The radius shrinks by the same amount to keep the
    // corners concentric.
    painter.strokePath(roundedPath(bounds.adjusted(0.5, 0.5, -0.5, -0.5), radius_ - 0.5),
                       QPen(QBrush(edge), 1));
}

Hairline::Hairline(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent) {
    // The thickness is fixed at 1 across the line, and the size policy lets it grow along its
    // length.
    if (orientation == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void Hairline::paintEvent(QPaintEvent*) {
    // The painter is a temporary, so painting ends with this statement.
    QPainter(this).fillRect(rect(), colorOf(Palette::hairline()));
}

WindowBackdrop::WindowBackdrop(QWidget* parent)
    : QWidget(parent) {
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void WindowBackdrop::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    const auto& stops = theme.surfaces.backdrop;
    for (std::size_t index = 0; index < stops.size(); ++index) {
        // The stops are spread evenly: three of them fall at 0, 0.5 and 1. A single one is put at
        // 0, since the division would be zero by zero.
        gradient.setColorAt(stops.size() == 1 ? 0 : double(index) / double(stops.size() - 1),
                            colorOf(stops[index]));
    }
    painter.fillRect(rect(), gradient);
    if (theme.haze.alpha > 0) {
        // The centre follows the widget's size while the radius stays at 640. In a widget of 1000
        // by 800 it lies at 500, 288.
        QRadialGradient haze(QPointF(width() * 0.5, height() * 0.36), 640);
        haze.setColorAt(0, colorOf(theme.haze));
        // The outer stop is the haze's own tone faded to 0, so the colour keeps its hue on the way
        // out.
        haze.setColorAt(1, colorOf(faded(theme.haze, 0)));
        painter.fillRect(rect(), haze);
    }
}

Callout::Callout(std::string symbolName, Tone tint, QString title, QWidget* trailing, QWidget* parent)
    : QWidget(parent)
    , symbolName_(std::move(symbolName))
    , tint_(tint)
    , trailing_(trailing) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(12);
    // Keeps a column free for the symbol, which is no widget: paintEvent draws it 22 wide starting
    // at 12, the layout's left margin. The three numbers have to change together.
    layout->addSpacing(22);
    auto* label = new QLabel(title);
    // Without this Qt would guess the format, and a title that looks like markup would be rendered
    // as such.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(fontOf(Theme::Typography::body.weighted(Theme::FontWeight::medium), this));
    setTextColour(label, Palette::textPrimary());
    layout->addWidget(label, 1);
    if (trailing_) {
        // Adding the widget to the layout makes it a child of the callout, which then owns it.
        layout->addWidget(trailing_);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, [this, label] {
        // The label holds on to the palette it was given, so a repaint alone would leave the old
        // theme's colour in place.
        setTextColour(label, Palette::textPrimary());
        update();
    });
}

void Callout::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    painter.fillPath(roundedPath(bounds, 12), colorOf(tint_, 0.1));
    painter.strokePath(roundedPath(bounds.adjusted(0.5, 0.5, -0.5, -0.5), 11.5),
                       QPen(colorOf(tint_, 0.24), 1));
    // The symbol is given the full height, so it stays centred vertically when the title wraps to
    // more lines.
    drawSymbol(painter, QRectF(12, 0, 22, height()), symbolName_, Theme::Typography::headline.size,
               colorOf(tint_));
}

FlowLayout::FlowLayout(double spacing, double lineSpacing, bool isCentered, QWidget* parent)
    : QLayout(parent)
    , spacing_(spacing)
    , lineSpacing_(lineSpacing)
    , isCentered_(isCentered) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    // A layout owns its items, so they are deleted with it. The widgets behind widget items are
    // not; those belong to their parent widget.
    for (QLayoutItem* item : items_) {
        delete item;
    }
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.push_back(item);
}

int FlowLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    // Qt walks a layout by raising the index until it gets null, so an index past the end has to
    // be answered, not asserted.
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    // The item leaves the list without being deleted; from here on the caller owns it.
    QLayoutItem* item = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    return item;
}

// Works out the frames for a given width from the items' size hints alone. Each item adds one
// size, in order, which is what lets setGeometry match frames to items by index.
std::vector<Rect> FlowLayout::arrange(double width) const {
    std::vector<ItemSize> sizes;
    for (QLayoutItem* item : items_) {
        const QSize hint = item->sizeHint();
        sizes.push_back({double(hint.width()), double(hint.height())});
    }
    return FlowArrangement::frames(sizes, width, spacing_, lineSpacing_, isCentered_);
}

QSize FlowLayout::sizeHint() const {
    // With an unlimited width no line has to break, so the preferred size is that of the row
    // unwrapped.
    const ItemSize extent = FlowArrangement::extent(arrange(INFINITY));
    return {static_cast<int>(std::ceil(extent.width)), static_cast<int>(std::ceil(extent.height))};
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (QLayoutItem* item : items_) {
        // Takes the largest minimum on each axis separately: items of 80 by 20 and 50 by 30 give
        // 80 by 30. The widest item then still fits on a line of its own.
        size = size.expandedTo(item->minimumSize());
    }
    return size;
}

int FlowLayout::heightForWidth(int width) const {
    // Rounded up, so that a height of 61.2 asks for 62 and the last line is not cut.
    return static_cast<int>(std::ceil(FlowArrangement::extent(arrange(width)).height));
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    // Uses the same arrangement as heightForWidth, so the lines break where the height was
    // reckoned for. The frames count from zero and are moved by the rectangle's corner.
    const std::vector<Rect> frames = arrange(rect.width());
    for (std::size_t index = 0; index < items_.size(); ++index) {
        const Rect& frame = frames[index];
        items_[index]->setGeometry(QRect(rect.x() + static_cast<int>(std::lround(frame.x)),
                                         rect.y() + static_cast<int>(std::lround(frame.y)),
                                         static_cast<int>(std::lround(frame.width)),
                                         static_cast<int>(std::lround(frame.height))));
    }
}

StatusLamp::StatusLamp(Tone colour, double size, bool isLit, QWidget* parent)
    : QWidget(parent)
    , colour_(colour)
    , size_(size)
    , isLit_(isLit) {}

QSize StatusLamp::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void StatusLamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The circle keeps its own size whatever room the widget gets. A lamp of 7.5 in a widget of 8
    // starts 0.25 in from each edge.
    const QRectF circle(QRectF(rect()).center() - QPointF(size_ / 2, size_ / 2), QSizeF(size_, size_));
    drawShadow(painter, circle, size_ / 2, size_ * 0.45, colorOf(colour_, isLit_ ? 0.7 : 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colorOf(colour_));
    painter.drawEllipse(circle);
}

namespace {

// The icon is drawn this much larger than the place it takes, centred on it.
constexpr double appIconScale = 1.24;
// The glow's radius, as a share of the place's side.
constexpr double appIconGlowShare = 0.22;

} // namespace

// Draws the icon and its glow for the view, as a sibling of it in the same parent. Both reach past
// the view's bounds, and a child would be clipped there.
class AppIconView::Drawing final : public QWidget {
public:
    Drawing(double size, bool glows, QWidget* parent)
        : QWidget(parent)
        , size_(size)
        , glows_(glows) {
        // The drawing overlaps the view's neighbours, so it must let their mouse events through.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    }

    // How far the drawing reaches past each edge of the view.
    static int reach(double size) {
        // Half of the icon's extra size plus the glow's radius, rounded up. For a size of 64 that
        // is 7.68 + 14.08 = 21.76, so 22.
        return static_cast<int>(std::ceil(size * (appIconScale - 1) / 2 + size * appIconGlowShare));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const double drawn = size_ * appIconScale;
        const QRectF icon(QRectF(rect()).center() - QPointF(drawn / 2, drawn / 2), QSizeF(drawn, drawn));
        drawShadow(painter, icon, drawn / 2, size_ * appIconGlowShare,
                   colorOf(Palette::glow(), glows_ ? 0.45 : 0));
        const QIcon appIcon = QApplication::windowIcon();
        // An application without a window icon gets the glow at most.
        if (!appIcon.isNull()) {
            // The device pixel ratio asks for a pixmap with enough pixels to stay sharp on a dense
            // screen.
            painter.drawPixmap(icon.toRect(), appIcon.pixmap(icon.size().toSize(), devicePixelRatioF()));
        }
    }

private:
    double size_;
    bool glows_;
};

AppIconView::AppIconView(double size, bool glows, QWidget* parent)
    : QWidget(parent)
    , size_(size)
    , glows_(glows) {
    // Only the nominal size is claimed in a layout; the overhang lies over whatever is next to the
    // view.
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

AppIconView::~AppIconView() {
    // The drawing is a child of the view's parent, so destroying the view would not take it along.
    delete drawing_;
}

QSize AppIconView::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

// A sibling does not move, hide or change parent with the view, so these events are passed on to
// it by hand. The base class still handles each of them afterwards.
bool AppIconView::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
        placeDrawing();
        break;
    case QEvent::Hide:
        if (drawing_) {
            drawing_->hide();
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void AppIconView::placeDrawing() {
    QWidget* parent = parentWidget();
    if (parent == nullptr || size_ <= 0) {
        delete drawing_;
        return;
    }
    // A drawing left in a former parent cannot be placed here, so it is replaced by one in the new
    // parent.
    if (drawing_ == nullptr || drawing_->parentWidget() != parent) {
        delete drawing_;
        drawing_ = new Drawing(size_, glows_, parent);
    }
    const int reach = Drawing::reach(size_);
    // geometry() is in the parent's coordinates, which are the drawing's as well. A view of 64 at
    // 100, 100 gets a drawing of 108 at 78, 78.
    drawing_->setGeometry(geometry().adjusted(-reach, -reach, reach, reach));
    // Raised above its siblings, so that they do not cover the overhang.
    drawing_->raise();
    // A widget added to a parent already on show stays hidden until it is shown, so the view's
    // state is copied over.
    drawing_->setVisible(isVisible());
}

namespace {

std::optional<Qt::KeyboardModifier> modifierOfKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    case Qt::Key_Meta:
        return Qt::MetaModifier;
    default:
        return std::nullopt;
    }
}

// Installed on the application object, so it sees key events before the widget they are meant for.
// It listens for exactly as long as it lives.
class EventFilterTap final : public QObject, public KeyEventTaps::Tap {
public:
    explicit EventFilterTap(KeyEventTaps::Handler handler)
        : handler_(std::move(handler)) {
        qApp->installEventFilter(this);
    }
    ~EventFilterTap() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (const auto own = modifierOfKey(key->key())) {
            // Whether the event's modifiers already count its own key differs between platforms.
            const Qt::KeyboardModifiers held =
                event->type() == QEvent::KeyPress ? key->modifiers() | *own : key->modifiers() & ~*own;
            // The 0 is only a filler here, although it is also the code of the A key; the kind
            // tells the two apart.
            return handler_({RecordedKeyEvent::Kind::modifiersChanged, 0, modifiersOf(held), std::nullopt});
        }
        // Releases of ordinary keys go on to the application; those of modifier keys were reported
        // above.
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto code = virtualKeyCode(key->key());
        // A key without a code cannot be recorded, so it keeps its usual effect.
        if (!code) {
            return false;
        }
        std::optional<std::string> base;
        if (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) {
            // The letter comes from the key, not from the typed text, so it is lower case even
            // with Shift held: Key_C gives 'a' + 2, 'c'. Other keys carry no base character.
            base = std::string(1, static_cast<char>('a' + (key->key() - Qt::Key_A)));
        }
        return handler_({RecordedKeyEvent::Kind::keyDown, *code, modifiersOf(key->modifiers()), base});
    }

private:
    KeyEventTaps::Handler handler_;
};

} // namespace

// The caller owns the tap, and letting go of it removes the filter.
std::unique_ptr<KeyEventTaps::Tap> ApplicationKeyTaps::tap(Handler handler) {
    return std::make_unique<EventFilterTap>(std::move(handler));
}

std::optional<std::uint16_t> virtualKeyCode(int qtKey) {
    // Several Qt keys may share a code, so the table reads in one direction only. Tab and Backtab
    // do because Qt reports Tab with Shift as Backtab, while Return and Enter are kept apart.
    static constexpr std::pair<int, std::uint16_t> keys[] = {
        {Qt::Key_A, 0},
        {Qt::Key_S, 1},
        {Qt::Key_D, 2},
        {Qt::Key_F, 3},
        {Qt::Key_H, 4},
        {Qt::Key_G, 5},
        {Qt::Key_Z, 6},
        {Qt::Key_X, 7},
        {Qt::Key_C, 8},
        {Qt::Key_V, 9},
        {Qt::Key_B, 11},
        {Qt::Key_Q, 12},
        {Qt::Key_W, 13},
        {Qt::Key_E, 14},
        {Qt::Key_R, 15},
        {Qt::Key_Y, 16},
        {Qt::Key_T, 17},
        {Qt::Key_1, 18},
        {Qt::Key_2, 19},
        {Qt::Key_3, 20},
        {Qt::Key_4, 21},
        {Qt::Key_6, 22},
        {Qt::Key_5, 23},
        {Qt::Key_Equal, 24},
        {Qt::Key_9, 25},
        {Qt::Key_7, 26},
        {Qt::Key_Minus, 27},
        {Qt::Key_8, 28},
        {Qt::Key_0, 29},
        {Qt::Key_BracketRight, 30},
        {Qt::Key_O, 31},
        {Qt::Key_U, 32},
        {Qt::Key_BracketLeft, 33},
        {Qt::Key_I, 34},
        {Qt::Key_P, 35},
        {Qt::Key_Return, 36},
        {Qt::Key_L, 37},
        {Qt::Key_J, 38},
        {Qt::Key_Apostrophe, 39},
        {Qt::Key_K, 40},
        {Qt::Key_Semicolon, 41},
        {Qt::Key_Backslash, 42},
        {Qt::Key_Comma, 43},
        {Qt::Key_Slash, 44},
        {Qt::Key_N, 45},
        {Qt::Key_M, 46},
        {Qt::Key_Period, 47},
        {Qt::Key_Tab, 48},
        {Qt::Key_Backtab, 48},
        {Qt::Key_Space, 49},
        {Qt::Key_QuoteLeft, 50},
        {Qt::Key_Backspace, 51},
        {Qt::Key_Escape, 53},
        {Qt::Key_F17, 64},
        {Qt::Key_Clear, 71},
        {Qt::Key_Enter, 76},
        {Qt::Key_F18, 79},
        {Qt::Key_F19, 80},
        {Qt::Key_F20, 90},
        {Qt::Key_F5, 96},
        {Qt::Key_F6, 97},
        {Qt::Key_F7, 98},
        {Qt::Key_F3, 99},
        {Qt::Key_F8, 100},
        {Qt::Key_F9, 101},
        {Qt::Key_F11, 103},
        {Qt::Key_F13, 105},
        {Qt::Key_F16, 106},
        {Qt::Key_F14, 107},
        {Qt::Key_F10, 109},
        {Qt::Key_F12, 111},
        {Qt::Key_F15, 113},
        {Qt::Key_Help, 114},
        {Qt::Key_Home, 115},
        {Qt::Key_PageUp, 116},
        {Qt::Key_Delete, 117},
        {Qt::Key_F4, 118},
        {Qt::Key_End, 119},
        {Qt::Key_F2, 120},
        {Qt::Key_PageDown, 121},
        {Qt::Key_F1, 122},
        {Qt::Key_Left, 123},
        {Qt::Key_Right, 124},
        {Qt::Key_Down, 125},
        {Qt::Key_Up, 126},
        // The shifted signs of the US layout name the keys they are typed on.
        {Qt::Key_Exclam, 18},
        {Qt::Key_At, 19},
        {Qt::Key_NumberSign, 20},
        {Qt::Key_Dollar, 21},
        {Qt::Key_AsciiCircum, 22},
        {Qt::Key_Percent, 23},
        {Qt::Key_Plus, 24},
        {Qt::Key_ParenLeft, 25},
        {Qt::Key_Ampersand, 26},
        {Qt::Key_Underscore, 27},
        {Qt::Key_Asterisk, 28},
        {Qt::Key_ParenRight, 29},
        {Qt::Key_BraceRight, 30},
        {Qt::Key_BraceLeft, 33},
        {Qt::Key_QuoteDbl, 39},
        {Qt::Key_Colon, 41},
        {Qt::Key_Bar, 42},
        {Qt::Key_Less, 43},
        {Qt::Key_Question, 44},
        {Qt::Key_Greater, 47},
        {Qt::Key_AsciiTilde, 50},
    };
    // Each Qt key is listed once, so the order of the rows does not matter. Key_Exclam gives 18,
    // the same as Key_1.
    for (const auto& [key, code] : keys) {
        if (key == qtKey) {
            return code;
        }
    }
    return std::nullopt;
}

// Control becomes command, Alt option and Shift shift, so Control with Shift gives command and
// shift. Meta adds nothing to the result.
Modifiers modifiersOf(Qt::KeyboardModifiers modifiers) {
    Modifiers result;
    if (modifiers & Qt::ControlModifier) {
        result.formUnion(Modifiers::command());
    }
    if (modifiers & Qt::AltModifier) {
        result.formUnion(Modifiers::option());
    }
    if (modifiers & Qt::ShiftModifier) {
        result.formUnion(Modifiers::shift());
    }
    return result;
}

ShortcutRecorderField::ShortcutRecorderField(std::optional<KeyCombo> combo, QString placeholder,
                                             std::function<void(KeyCombo)> onRecord, KeyEventTaps& taps,
                                             QWidget* parent)
    : ControlButton(parent)
    , combo_(std::move(combo))
    , placeholder_(std::move(placeholder))
    , onRecord_(std::move(onRecord))
    , recording_(taps) {
    setAccessibleDescription(qTranslated("Pressione para gravar um novo atalho"));
    recording_.observe([this] {
        refreshAccessibility();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (recording_.isActive()) {
            recording_.stop();
        } else {
            // The host stores what was recorded; the field shows it from then on.
            recording_.start([this](KeyCombo combo) {
                setCombo(combo);
                onRecord_(std::move(combo));
            });
        }
    });
    // No change has been reported yet, so the first accessible name has to be set here.
    refreshAccessibility();
}

ShortcutRecorderField::~ShortcutRecorderField() {
    recording_.stop();
}

void ShortcutRecorderField::setCombo(std::optional<KeyCombo> combo) {
    // Does not call onRecord_, so a host can set the combination without hearing its own value
    // back.
    combo_ = std::move(combo);
    refreshAccessibility();
    update();
}

QString ShortcutRecorderField::shownText() const {
    if (recording_.isActive()) {
        const Modifiers held = recording_.heldModifiers();
        return held.isEmpty() ? qTranslated("Pressione o atalho…")
                              : qText(ShortcutFormatter::modifierNames(held)) + QStringLiteral("…");
    }
    if (!combo_ || *combo_ == KeyCombo{}) {
        return placeholder_;
    }
    return qText(ShortcutFormatter::text(*combo_));
}

void ShortcutRecorderField::refreshAccessibility() {
    // Recording comes first, so a combination already stored is not announced while a new one is
    // awaited.
    if (recording_.isActive()) {
        setAccessibleName(qTranslated("Gravando atalho"));
    } else if (combo_ && *combo_ != KeyCombo{}) {
        setAccessibleName(qText(L10n::tr("Atalho %@", ShortcutFormatter::text(*combo_))));
    } else {
        setAccessibleName(qTranslated("Nenhum atalho gravado"));
    }
}

void ShortcutRecorderField::hideEvent(QHideEvent* event) {
    recording_.stop();
    ControlButton::hideEvent(event);
}

void ShortcutRecorderField::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    const bool recording = recording_.isActive();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    if (recording) {
        const Glow glow = neonGlow(theme.accent.glow, 8, 0.8, Palette::glowStrength(theme));
        drawShadow(painter, bounds, 8, glow.wideRadius, colorOf(glow.wide));
        drawShadow(painter, bounds, 8, glow.tightRadius, colorOf(glow.tight));
    }
    painter.fillPath(roundedPath(bounds, 8), colorOf(theme.surfaces.abyss, 0.5));
    const double border = recording ? 2 : 1;
    painter.strokePath(
        roundedPath(bounds.adjusted(border / 2, border / 2, -border / 2, -border / 2), 8 - border / 2),
        QPen(colorOf(recording ? theme.accent.bright : theme.overlays.stroke), border));
    drawSymbol(painter, QRectF(10, 0, 18, height()), recording ? "record.circle.fill" : "keyboard", 16,
               colorOf(recording ? theme.status.danger : theme.text.secondary));
    // Three looks are told apart: the placeholder in secondary body text, a combination in the
    // headline font, and a running recording in primary body text.
    const bool isPlaceholder = !recording && (!combo_ || *combo_ == KeyCombo{});
    const bool isCombo = !recording && !isPlaceholder;
    painter.setFont(fontOf(isCombo ? Theme::Typography::headline : Theme::Typography::body, this));
    painter.setPen(colorOf(isPlaceholder ? theme.text.secondary : theme.text.primary));
    // The text starts at 36, clear of the symbol that takes 10 to 28, and stops 10 short of the
    // right edge. A field 200 wide leaves it 154.
    painter.drawText(bounds.adjusted(36, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, shownText());
}

} // namespace kestrune
