/*
 * Builds and paints the kit's switch, choice bar, menu picker, info button and round icon
 * controls. The paint events read the theme afresh and share a few local helpers for marks, glows,
 * borders and plates. The choice bar and the menu picker keep a selection that only setSelection
 * changes: a click undoes the button's or entry's own check change and calls the owner, and the
 * new choice shows once the owner answers with setSelection. The switch does flip its own state on
 * a click, and a spring slides its knob. Size hints and paint events add up the same margins and
 * gaps, so they have to change together.
 */
#include "VeskUI/Design/Views/Controls.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"

#include <QFontMetricsF>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrune {

namespace {

QLinearGradient verticalGradient(const QRectF& rect, const Tone& top, const Tone& bottom) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, colorOf(top));
    gradient.setColorAt(1, colorOf(bottom));
    return gradient;
}

// The wide half goes first so that the tight one lies over it.
void paintGlow(QPainter& painter, const QRectF& shape, double cornerRadius, const Glow& glow) {
    drawShadow(painter, shape, cornerRadius, glow.wideRadius, colorOf(glow.wide));
    drawShadow(painter, shape, cornerRadius, glow.tightRadius, colorOf(glow.tight));
}

// The border drawn inside the shape: a stroke of the shape inset by half the line width.
void strokeInside(QPainter& painter, const QRectF& rect, double radius, const Tone& tone, double width) {
    // With width 1.5 and radius 8 the path is inset by 0.75 and gets radius 7.25, so the stroke's
    // outer edge falls on the rectangle's edge. The lower bound of 0 keeps a radius smaller than
    // half the line from turning negative.
    const double half = width / 2;
    painter.strokePath(roundedPath(rect.adjusted(half, half, -half, -half), std::max(0.0, radius - half)),
                       QPen(colorOf(tone), width));
}

// How a choice's mark is drawn before its title: a symbol, or a short text on a plate.
struct ChoiceMarkLook {
    double symbolSize;
    const QWidget* widget;

    QFont badgeFont() const {
        return fontOf(Theme::Typography::footnote.weighted(Theme::FontWeight::bold), widget);
    }
    // Nothing for a mark without a symbol or a text.
    double width(const ChoiceItem::Mark& mark) const {
        if (mark.text.empty()) {
            return 0;
        }
        // The extra is room at the sides: a symbol of size 14 takes 16, and a badge whose text is
        // 12 wide takes 22, which leaves 5 on each side because draw() centres the text in its
        // plate.
        return mark.kind == ChoiceItem::Mark::Kind::symbol
                   ? symbolSize + 2
                   : QFontMetricsF(badgeFont()).horizontalAdvance(qText(mark.text)) + 10;
    }
    // Expects a rectangle as wide as width() returned for the same mark. A badge uses only that
    // width and the vertical centre; its plate's height comes from the font, so a font 13 high
    // gives a plate of 17 whatever the rectangle's height.
    void draw(QPainter& painter, const QRectF& rect, const ChoiceItem::Mark& mark,
              const QColor& color) const {
        if (mark.kind == ChoiceItem::Mark::Kind::symbol) {
            drawSymbol(painter, rect, mark.text, symbolSize, color);
            return;
        }
        const QFont font = badgeFont();
        const double height = QFontMetricsF(font).height() + 4;
        const QRectF plate(rect.x(), rect.center().y() - height / 2, rect.width(), height);
        painter.fillPath(roundedPath(plate, 5), colorOf(Palette::fillHover()));
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(plate, Qt::AlignCenter, qText(mark.text));
    }
    // For a menu's entry: the symbol alone, in the menu's text colour.
    QIcon menuIcon(const ChoiceItem::Mark& mark, const QColor& color) const {
        if (mark.kind != ChoiceItem::Mark::Kind::symbol || mark.text.empty()) {
            return {};
        }
        // The image is 16 by 16 in logical units: at a ratio of 2 it holds 32 by 32 pixels.
        // Setting the ratio on the image before painting lets the drawing below stay in logical
        // units and come out sharp.
        const double ratio = widget->devicePixelRatioF();
        QPixmap image(QSize(16, 16) * ratio);
        image.setDevicePixelRatio(ratio);
        // A new pixmap's contents are undefined, so it is cleared before anything is drawn on it.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        drawSymbol(painter, QRectF(0, 0, 16, 16), mark.text, 14, color);
        return QIcon(image);
    }
};

constexpr double menuPickerSymbolSize = 14;
constexpr double menuPickerMarkGap = 6;

// A bar's single button. It keeps its own copy of the item, from which the bar reads the value to
// compare with the selection.
class ChoiceSegment final : public ControlButton {
public:
    ChoiceSegment(const ChoiceItem& item, QWidget* parent)
        : ControlButton(parent)
        , item_(item) {
        setCheckable(true);
        setText(qText(item.title));
        setAccessibleName(qText(item.title));
    }

    const ChoiceItem& item() const { return item_; }

protected:
    void paintEvent(QPaintEvent*) override {
        const ResolvedTheme theme = Palette::theme();
        const SegmentLook look = choiceSegmentLook(isChecked(), theme);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds = rect();
        if (look.fill) {
            painter.fillPath(roundedPath(bounds, 8), colorOf(*look.fill));
        }
        if (look.border) {
            strokeInside(painter, bounds, 8, *look.border, 1.5);
        }
        // The side margins limit how wide the title may grow. Mark, gap and title are then centred
        // as one group, not each for itself.
        const QRectF content = bounds.adjusted(8, 0, -8, 0);
        const QFont titleFont = fontOf(Theme::Typography::body.weighted(look.titleWeight), this);
        const ChoiceMarkLook mark{Theme::Typography::headline.size, this};
        const double markWidth = mark.width(item_.mark);
        // The title gets what the mark and the gap of 8 leave over, and never less than 0 in a
        // very narrow segment.
        const FittedText title =
            fitText(qText(item_.title), titleFont, std::max(0.0, content.width() - markWidth - 8), 0.8);
        // Measured in the font that fitText returned, which need not be the one passed in. In a
        // segment 120 wide with a mark of 24 and a title of 40 the group is 72 wide, so the mark
        // starts at 60 - 36 = 24 and the title at 24 + 32 = 56.
        const double titleWidth = QFontMetricsF(title.font).horizontalAdvance(title.text);
        double x = content.center().x() - (markWidth + 8 + titleWidth) / 2;
        mark.draw(painter, QRectF(x, bounds.center().y() - 11, markWidth, 22), item_.mark,
                  colorOf(look.mark));
        x += markWidth + 8;
        painter.setFont(title.font);
        painter.setPen(colorOf(look.title));
        painter.drawText(QRectF(x, bounds.top(), titleWidth + 1, bounds.height()),
                         Qt::AlignVCenter | Qt::AlignLeft, title.text);
    }

private:
    ChoiceItem item_;
};

} // namespace

void paintPlate(QPainter& painter, const QRectF& square, const PlateLook& look, std::string_view symbolName,
                double symbolSize) {
    // Half the shorter side turns a square into a full circle.
    const double radius = std::min(square.width(), square.height()) / 2;
    paintGlow(painter, square, radius, look.glow);
    painter.fillPath(roundedPath(square, radius), verticalGradient(square, look.fillTop, look.fillBottom));
    if (look.border) {
        strokeInside(painter, square, radius, *look.border, 1);
    }
    drawSymbol(painter, square, symbolName, symbolSize, colorOf(look.foreground));
}

NeonSwitch::NeonSwitch(QString label, bool showsLabel, QWidget* parent)
    : ControlButton(parent)
    , label_(std::move(label))
    , showsLabel_(showsLabel)
    , knob_(this, Theme::Motion::quick, [this] { update(); }) {
    setCheckable(true);
    // Assistive technologies read an ordinary switch with the label, drawn or not.
    setText(label_);
    setAccessibleName(label_);
}

// The size hint depends on small_, so the layout has to be told as well as the painting.
void NeonSwitch::setSmall(bool small) {
    small_ = small;
    updateGeometry();
    update();
}

QSize NeonSwitch::sizeHint() const {
    // The hint is taken from the look of an enabled switch that is off, whatever the real state,
    // so switching or disabling it does not ask for a new size. A track 44 wide with a drawn label
    // of 60.2 gives 44 + 60.2 + 8 = 112.2, rounded up to 113 so that nothing is cut off.
    const SwitchLook look = switchLook(false, true, small_, Palette::theme());
    double width = look.track.width;
    if (showsLabel_) {
        width += QFontMetricsF(fontOf(Theme::Typography::body, this)).horizontalAdvance(label_) + 8;
    }
    const double height = std::max(
        look.track.height, showsLabel_ ? QFontMetricsF(fontOf(Theme::Typography::body, this)).height() : 0);
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void NeonSwitch::checkStateSet() {
    // Only a press of the switch itself animates; a change from elsewhere is drawn at once.
    knob_.jumpTo(isChecked() ? 1 : 0);
}

// Qt calls this when the switch is clicked, by pointer, keyboard or click().
void NeonSwitch::nextCheckState() {
    setChecked(!isChecked());
    // isChecked() already gives the new state here, so switching on jumps to 0 and then heads for
    // 1. The jump makes the slide start from the old end, wherever checkStateSet() or an
    // unfinished slide has left the knob; the target has to be set after it.
    knob_.jumpTo(isChecked() ? 0 : 1);
    knob_.setTarget(isChecked() ? 1 : 0);
}

void NeonSwitch::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    const SwitchLook look = switchLook(isChecked(), isEnabled(), small_, theme);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(look.opacity);
    // The track sits at the right edge and is centred vertically; the label gets the space to its
    // left, less a gap of 8.
    const QRectF track(width() - look.track.width, (height() - look.track.height) / 2.0, look.track.width,
                       look.track.height);
    if (showsLabel_) {
        painter.setFont(fontOf(Theme::Typography::body, this));
        painter.setPen(colorOf(theme.text.primary));
        painter.drawText(QRectF(0, 0, track.left() - 8, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
    }
    const double radius = track.height() / 2;
    paintGlow(painter, track, radius, look.glow);
    painter.fillPath(pillPath(track), verticalGradient(track, look.fillTop, look.fillBottom));
    painter.strokePath(pillPath(track, 0.5), QPen(colorOf(look.border), 1));
    // The knob keeps 2.5 from the track at both ends. With a track 44 wide and a knob of 19 it can
    // travel 20: its left edge is at 2.5 when off, 12.5 halfway and 22.5 when on. The clamp holds
    // it inside the track if the animated value goes past either end.
    const double travel = track.width() - 5 - look.knobDiameter;
    const QRectF knob(track.left() + 2.5 + travel * std::clamp(knob_.value(), 0.0, 1.0), track.top() + 2.5,
                      look.knobDiameter, look.knobDiameter);
    drawShadow(painter, knob, look.knobDiameter / 2, 1.5, colorOf(theme.overlays.shadow, 0.35), {0, 1});
    painter.setPen(Qt::NoPen);
    painter.setBrush(colorOf(look.knob));
    painter.drawEllipse(knob);
}

ChoiceBar::ChoiceBar(std::vector<ChoiceItem> items, std::string selection, QString label,
                     std::function<void(const std::string&)> onSelect, QWidget* parent)
    : QWidget(parent)
    , items_(std::move(items))
    , selection_(std::move(selection)) {
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    // The segments are children of the bar, which deletes them; segments_ only lists them, in item
    // order. Every entry is a ChoiceSegment, which the casts in the other methods rely on.
    for (const ChoiceItem& item : items_) {
        auto* segment = new ChoiceSegment(item, this);
        segments_.push_back(segment);
        // A checkable button has already toggled itself when clicked arrives. A click on the
        // highlighted segment would switch it off and a click on another would leave two
        // highlighted, so the state is put back first.
        connect(segment, &QAbstractButton::clicked, this, [this, segment, onSelect] {
            // The bar changes nothing itself: the owner's next selection decides what is highlighted.
            segment->setChecked(segment->item().value == selection_);
            // Called after the state is put back, so that a setSelection made inside the callback
            // is not overwritten. It is also called when the segment in force is clicked again,
            // unlike in the menu picker.
            onSelect(segment->item().value);
        });
    }
    setSelection(selection_);
}

// Does not call the owner back, since the segments report clicks and setChecked is none. A value
// that no item has leaves nothing highlighted; items that share the value are all highlighted.
void ChoiceBar::setSelection(std::string selection) {
    selection_ = std::move(selection);
    for (ControlButton* segment : segments_) {
        segment->setChecked(static_cast<ChoiceSegment*>(segment)->item().value == selection_);
    }
    update();
}

QSize ChoiceBar::sizeHint() const {
    // The 6 is the margin of 3 at either end. Each segment adds its title, 16 for its inner
    // margins, 8 for the gap after the mark, 24 set aside for the mark and 3 for the space between
    // segments. Titles 40 and 60 wide give 6 + 91 + 111 = 208. The titles are measured semibold
    // whichever is selected, so the hint does not change with the selection.
    double width = 6;
    for (ControlButton* segment : segments_) {
        const auto& item = static_cast<ChoiceSegment*>(segment)->item();
        width += QFontMetricsF(fontOf(Theme::Typography::body.weighted(Theme::FontWeight::semibold), this))
                     .horizontalAdvance(qText(item.title)) +
                 16 + 8 + 24 + 3;
    }
    return {static_cast<int>(std::ceil(width)), 46};
}

void ChoiceBar::resizeEvent(QResizeEvent*) {
    layoutSegments();
}

void ChoiceBar::layoutSegments() {
    // Without segments the unsigned size() - 1 below would wrap round to a huge number, and the
    // division would be by zero.
    if (segments_.empty()) {
        return;
    }
    // All segments get the same width, whatever their titles. A bar 309 wide with three of them
    // has 309 - 6 - 6 = 297 to share, so each is 99 wide and they start at 3, 105 and 207.
    const double inner = width() - 6 - 3.0 * static_cast<double>(segments_.size() - 1);
    const double each = inner / static_cast<double>(segments_.size());
    // The position is kept unrounded and rounded only for each segment, so that rounding errors do
    // not add up along the bar. At a width of 310 the starts 3, 105.33 and 207.67 become 3, 105
    // and 208.
    double x = 3;
    for (ControlButton* segment : segments_) {
        segment->setGeometry(static_cast<int>(std::lround(x)), 3, static_cast<int>(std::lround(each)),
                             height() - 6);
        x += each + 3;
    }
}

// Draws only the trough and its hairline; the segments are child widgets and paint themselves on
// top.
void ChoiceBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect(), 11), colorOf(Palette::fill()));
    strokeInside(painter, rect(), 11, Palette::hairline(), 1);
}

MenuPicker::MenuPicker(std::vector<ChoiceItem> items, std::string selection, QString label,
                       std::function<void(const std::string&)> onSelect, QWidget* parent)
    : ControlButton(parent)
    , items_(std::move(items))
    , selection_(std::move(selection))
    , onSelect_(std::move(onSelect))
    , menu_(new QMenu(this)) {
    setToolTip(plainToolTip(label));
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Made anew so that the entries' symbols are in the look in force.
        rebuildMenu();
        // Opens just below the capsule and returns at once; the choice arrives later through the
        // entry's triggered signal.
        menu_->popup(mapToGlobal(QPoint(0, height())));
    });
    // Built here too, so that menu() has its entries and the accessible description is set before
    // the first click.
    rebuildMenu();
}

// Null when no item has the selected value; the callers then show an empty title. The pointer
// leads into items_, so it must not be kept beyond the picker's life.
const ChoiceItem* MenuPicker::current() const {
    const auto found = std::ranges::find(items_, selection_, &ChoiceItem::value);
    return found == items_.end() ? nullptr : &*found;
}

void MenuPicker::setSelection(std::string selection) {
    // The entries' check marks, the spoken description and the width all follow from the
    // selection, hence the three steps after it. The owner is not called back.
    selection_ = std::move(selection);
    rebuildMenu();
    updateGeometry();
    update();
}

void MenuPicker::rebuildMenu() {
    menu_->clear();
    const ChoiceMarkLook mark{menuPickerSymbolSize, this};
    const QColor symbolColor = colorOf(Palette::textSecondary());
    for (const ChoiceItem& item : items_) {
        QAction* entry = menu_->addAction(mark.menuIcon(item.mark, symbolColor), qText(item.title));
        entry->setCheckable(true);
        entry->setChecked(item.value == selection_);
        // The signal carries the entry's state after Qt has toggled it, so unchecked means that it
        // was the one in force.
        connect(entry, &QAction::triggered, this, [this, entry, value = item.value](bool checked) {
            if (!checked) {
                // The entry in force was chosen again: nothing changes.
                entry->setChecked(true);
                return;
            }
            // With "a" in force, choosing "b" has already checked "b". It is unchecked again here
            // and stays so until the owner calls setSelection("b").
            entry->setChecked(value == selection_);
            // Has to come last: the owner may answer with setSelection, which rebuilds the menu
            // and deletes this entry, so nothing may touch the entry afterwards.
            onSelect_(value);
        });
    }
    const ChoiceItem* shown = current();
    setAccessibleDescription(shown ? qText(shown->title) : QString());
}

QSize MenuPicker::sizeHint() const {
    const ChoiceItem* shown = current();
    const double title = QFontMetricsF(fontOf(Theme::Typography::body, this))
                             .horizontalAdvance(shown ? qText(shown->title) : QString());
    const double mark = shown ? ChoiceMarkLook{menuPickerSymbolSize, this}.width(shown->mark) : 0;
    // From left to right: margin 12, the mark and its gap if there is one, the title, a gap of 8,
    // the arrows 12 wide and a margin of 12. A mark of 16 and a title of 50 give 12 + 22 + 50 + 32
    // = 116.
    return {static_cast<int>(std::ceil(12 + (mark > 0 ? mark + menuPickerMarkGap : 0) + title + 8 + 12 + 12)),
            32};
}

void MenuPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    painter.fillPath(pillPath(bounds), colorOf(Palette::fillHover()));
    painter.strokePath(pillPath(bounds, 0.5), QPen(colorOf(Palette::stroke()), 1));
    const ChoiceItem* shown = current();
    double x = 12;
    if (shown) {
        const ChoiceMarkLook mark{menuPickerSymbolSize, this};
        // A mark without width takes no gap either, so the title then starts at the margin, as the
        // size hint reckons.
        if (const double width = mark.width(shown->mark); width > 0) {
            mark.draw(painter, QRectF(x, 0, width, height()), shown->mark, colorOf(Palette::textSecondary()));
            x += width + menuPickerMarkGap;
        }
    }
    painter.setFont(fontOf(Theme::Typography::body, this));
    painter.setPen(colorOf(Palette::textPrimary()));
    // The 32 on the right is the gap of 8, the arrows and the end margin. In the capsule of 116
    // above, the title runs from 34 to 84, exactly its 50.
    painter.drawText(bounds.adjusted(x, 0, -32, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     shown ? qText(shown->title) : QString());
    drawSymbol(painter, QRectF(bounds.right() - 12 - 12, 0, 12, height()), "chevron.up.chevron.down", 11,
               colorOf(Palette::textSecondary()));
}

InfoButton::InfoButton(QString text, QWidget* parent, const InfoButtonLook& look)
    : ControlButton(parent)
    , popover_(new AnchoredPopup(this))
    , symbolSize_(look.symbolSize) {
    setCircular(true);
    setToolTip(plainToolTip(text));
    setAccessibleName(qText(L10n::tr(look.accessibleName)));
    setAccessibleDescription(text);
    // The label belongs to the popover and the popover to the button, so all of them go together.
    auto* label = new QLabel(text, popover_);
    // The text is shown letter for letter; by default a QLabel would guess whether it is rich text
    // and might read tags in it.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // A word-wrapping label has no single natural size. Fixing its width settles where the lines
    // break, and the layout finds the height from that.
    label->setFixedWidth(look.textWidth);
    label->setFont(fontOf(look.textStyle, this));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colorOf(Palette::textPrimary()));
    label->setPalette(colours);
    auto* layout = new QVBoxLayout(popover_);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(label);
    connect(this, &QAbstractButton::clicked, popover_, &AnchoredPopup::toggle);
}

bool InfoButton::isShowing() const {
    return popover_->isVisible();
}

void InfoButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawSymbol(painter, rect(), "info.circle", symbolSize_, colorOf(Palette::textSecondary()));
}

IconButton::IconButton(std::string symbolName, QString title, IconProminence prominence, double size,
                       QWidget* parent)
    : ControlButton(parent)
    , symbolName_(std::move(symbolName))
    , prominence_(prominence)
    , size_(size)
    , scale_(this, Theme::Motion::quick, [this] { update(); }) {
    // Set before any press, so that the button is first drawn at full size and does not grow into
    // place.
    scale_.jumpTo(1);
    setCircular(true);
    setTitle(title);
    connect(this, &QAbstractButton::pressed, this, [this] { scale_.setTarget(0.94); });
    connect(this, &QAbstractButton::released, this, [this] { scale_.setTarget(1); });
}

// The symbol alone says nothing to a screen reader, so the tooltip and the spoken name are always
// changed together.
void IconButton::setTitle(const QString& title) {
    setToolTip(plainToolTip(title));
    setAccessibleName(title);
}

void IconButton::setProminence(IconProminence prominence) {
    prominence_ = prominence;
    update();
}

void IconButton::setSymbolName(std::string symbolName) {
    symbolName_ = std::move(symbolName);
    update();
}

QSize IconButton::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void IconButton::paintEvent(QPaintEvent*) {
    const ControlState state = controlState();
    const PlateLook look = plateLook(prominence_, state.isHovered || state.isPressed, Palette::theme());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(state.isEnabled ? 1 : 0.4);
    const QPointF centre = QRectF(rect()).center();
    // Scales about the centre; without the two moves the plate would shrink towards the top left
    // corner. The move written last acts first: with the centre at 20 and a scale of 0.94, a point
    // at 0 goes to -20, then -18.8, then 1.2.
    painter.translate(centre);
    painter.scale(scale_.value(), scale_.value());
    painter.translate(-centre);
    // The plate is the largest centred square that fits, while the symbol's size follows size_, so
    // a layout that squeezes the button shrinks the plate but not the symbol.
    const double side = std::min(width(), height());
    paintPlate(painter, QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), look, symbolName_,
               size_ * 0.44);
}

IconDisc::IconDisc(std::string symbolName, IconProminence prominence, double size, bool isActive,
                   QWidget* parent)
    : QWidget(parent)
    , symbolName_(std::move(symbolName))
    , prominence_(prominence)
    , size_(size)
    , isActive_(isActive) {
    // A plain widget has to ask for its own repaint when the theme changes. With this widget as
    // the receiver, Qt drops the connection when it is destroyed.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

QSize IconDisc::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void IconDisc::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const QPointF centre = QRectF(rect()).center();
    paintPlate(painter, QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side),
               plateLook(prominence_, isActive_, Palette::theme()), symbolName_, size_ * 0.44);
}

MainIconButton::MainIconButton(std::string symbolName, QString label, Look look, double size, QWidget* parent)
    : ControlButton(parent)
    , symbolName_(std::move(symbolName))
    , look_(look)
    , size_(size) {
    setCircular(true);
    setToolTip(plainToolTip(label));
    setAccessibleName(label);
}

QSize MainIconButton::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void MainIconButton::paintEvent(QPaintEvent*) {
    const ControlState state = controlState();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(state.isEnabled ? 1 : 0.32);
    const double side = std::min(width(), height());
    const QPointF centre = QRectF(rect()).center();
    paintPlate(painter, QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side),
               mainIconLook(look_.tint, look_.isProminent, look_.isQuiet, state.isHovered, Palette::theme()),
               symbolName_, size_ * 0.45);
}

} // namespace kestrune
