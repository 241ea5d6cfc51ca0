/*
 * Paints and wires the hand-drawn controls of the side panels: tiles, segmented choices, colour
 * swatches, text fields, a notice and a strip that scrolls sideways. The paint code asks Palette
 * for its colours each time it runs, so a theme change needs only a repaint, which several of the
 * widgets request through ThemeNotifier. Presses leave through callbacks given at construction,
 * while the checked state is put back from values the widgets store, since Qt flips a checkable
 * button before its clicked signal. Setters that show a state do not call those callbacks, so an
 * owner can answer a press by calling them. The source of the desktop accent is shared by all
 * swatches in the process.
 */
#include "VeskUI/Design/Views/Panels.hpp"

#include "VeskUI/Design/FlowArrangement.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Surfaces.hpp"

#include <QApplication>
#include <QColorDialog>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kestrune {

namespace {

QRectF qRect(const Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// The function-local static exists from the first call, whichever of the setter or the getter
// comes first. Returning a reference lets setDesktopAccent replace the source in place; until then
// it yields fallbackAccent.
std::function<RGBColor()>& desktopAccentSource() {
    static std::function<RGBColor()> source = [] { return fallbackAccent; };
    return source;
}

// A bare icon button. It keeps a function that returns the tone rather than the tone itself, so
// each repaint picks up the theme of that moment.
class SymbolButton final : public ControlButton {
public:
    SymbolButton(std::string symbolName, QString label, Tone (*tone)(), double symbolSize, QWidget* parent)
        : ControlButton(parent)
        , symbolName_(std::move(symbolName))
        , tone_(tone)
        , symbolSize_(symbolSize) {
        setToolTip(plainToolTip(label));
        setAccessibleName(label);
        // A click does not take the focus, only the Tab key does, so clearing a search with the
        // mouse leaves the caret in the editor.
        setFocusPolicy(Qt::TabFocus);
    }
    QSize sizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        drawSymbol(painter, rect(), symbolName_, symbolSize_, colorOf(tone_()));
    }

private:
    std::string symbolName_;
    Tone (*tone_)();
    double symbolSize_;
};

// Pixel sizes for one variant of the control: spacing lies between segments, padding runs around
// the whole row, and height and symbolSize belong to a single segment.
struct SegmentMeasures {
    double spacing, padding, height, symbolSize;
};

SegmentMeasures measuresOf(SegmentedControl::Size size) {
    return size == SegmentedControl::Size::regular ? SegmentMeasures{2, 3, 26, 13}
                                                   : SegmentMeasures{4, 4, 38, 19};
}

// One choice of a SegmentedControl. It is checkable but knows nothing of its neighbours; the
// control sets every check mark, which is what keeps the choices exclusive.
class Segment final : public ControlButton {
public:
    Segment(SegmentedControl::Option option, bool showsTitles, std::optional<double> width,
            SegmentMeasures measures, QWidget* parent)
        : ControlButton(parent)
        , option_(std::move(option))
        , showsTitles_(showsTitles)
        , width_(width)
        , measures_(measures) {
        setCheckable(true);
        setToolTip(plainToolTip(option_.title));
        setAccessibleName(option_.title);
    }

    const SegmentedControl::Option& option() const { return option_; }

    // A given width wins over the content. Otherwise the width is the symbol plus side margins,
    // and the title with its gap when shown: a regular segment without title is 13 + 2 * 10 = 33
    // wide, and one whose title measures 40 is 13 + 2 * 12 + 6 + 40 = 83.
    QSize sizeHint() const override {
        if (width_) {
            return {static_cast<int>(std::lround(*width_)), static_cast<int>(measures_.height)};
        }
        double width = measures_.symbolSize + 2 * (showsTitles_ ? 12 : 10);
        // The title is measured in semibold, the weight it has when selected, so a segment keeps
        // its width when the selection moves.
        if (showsTitles_) {
            width += 6 + QFontMetricsF(
                             fontOf(Theme::Typography::caption.weighted(Theme::FontWeight::semibold), this))
                             .horizontalAdvance(option_.title);
        }
        return {static_cast<int>(std::ceil(width)), static_cast<int>(measures_.height)};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ResolvedTheme theme = Palette::theme();
        const bool selected = isChecked();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds = rect();
        if (selected) {
            painter.fillPath(pillPath(bounds), colorOf(theme.accent.accent, 0.24));
            painter.strokePath(pillPath(bounds, 0.5), QPen(colorOf(theme.accent.bright, 0.45), 1));
        }
        const QFont titleFont =
            fontOf(Theme::Typography::caption.weighted(selected ? Theme::FontWeight::semibold
                                                                : Theme::FontWeight::regular),
                   this);
        // Measured in the weight really drawn, unlike in sizeHint, so that symbol and title are
        // centred together as one group in either state.
        const double titleWidth =
            showsTitles_ ? QFontMetricsF(titleFont).horizontalAdvance(option_.title) : 0;
        const double content = measures_.symbolSize + (showsTitles_ ? 6 + titleWidth : 0);
        const double x = bounds.center().x() - content / 2;
        drawSymbol(painter, QRectF(x, 0, measures_.symbolSize, height()), option_.symbolName,
                   measures_.symbolSize, colorOf(selected ? theme.accent.bright : theme.text.secondary));
        if (showsTitles_) {
            painter.setFont(titleFont);
            painter.setPen(colorOf(selected ? theme.text.primary : theme.text.secondary));
            // The extra pixel is slack beyond the measured width, and the 6 is the same gap that
            // sizeHint counts.
            painter.drawText(QRectF(x + measures_.symbolSize + 6, 0, titleWidth + 1, height()),
                             Qt::AlignVCenter | Qt::AlignLeft, option_.title);
        }
    }

private:
    SegmentedControl::Option option_;
    bool showsTitles_;
    std::optional<double> width_;
    SegmentMeasures measures_;
};

// The swatch-like button that opens a colour dialog. It holds the colour shown and reports a new
// one through SwatchRow::pickCustom; the row is its parent, which is why the click handler can
// keep a plain pointer to it.
class ColourWell final : public ControlButton {
public:
    ColourWell(RGBColor colour, SwatchRow* row, SwatchRow::WellMode mode)
        : ControlButton(row)
        , colour_(colour) {
        const QString label = qTranslated("Outra cor");
        setToolTip(label);
        setAccessibleName(label);
        connect(this, &QAbstractButton::clicked, this,
                [this, row, mode] { mode == SwatchRow::WellMode::live ? openLive(row) : pickOnce(row); });
    }
    // Changes what is shown without reporting it, so the owner can call this in answer to a pick
    // without starting another round.
    void setColour(RGBColor colour) {
        colour_ = colour;
        update();
    }
    QSize sizeHint() const override { return {40, 26}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds = QRectF(rect()).adjusted(2, 2, -2, -2);
        painter.fillPath(roundedPath(bounds, 6), colorOf(Tone::of(colour_)));
        painter.strokePath(roundedPath(bounds, 6), QPen(colorOf(Palette::stroke()), 1));
    }

private:
    // The dialog may hand over a colour in another model such as HSV; toRgb converts it before the
    // components, each from 0 to 1, are read.
    static RGBColor rgbOf(const QColor& picked) {
        const QColor srgb = picked.toRgb();
        return rgbColorFromComponents(srgb.redF(), srgb.greenF(), srgb.blueF());
    }

    // Runs the modal dialog, which returns only once the user has confirmed or cancelled, and so
    // reports one colour at most per press.
    void pickOnce(SwatchRow* row) {
        // The well offers opaque colours only.
        const QColor picked = QColorDialog::getColor(colorOf(Tone::of(colour_)), window(), accessibleName());
        // A cancelled dialog returns an invalid colour; the stored colour then stays and the row
        // hears nothing.
        if (picked.isValid()) {
            colour_ = rgbOf(picked);
            row->pickCustom(colour_);
        }
    }

    // The colour is taken as it changes, so the dialog has nothing to confirm or cancel: it stays
    // open, not blocking the window, until the user closes it.
    void openLive(SwatchRow* row) {
        // A press while the dialog is open only brings it to the front. After it closes the
        // QPointer is null again, and the next press builds a new dialog that starts from the
        // current colour.
        if (dialog_ == nullptr) {
            dialog_ = new QColorDialog(colorOf(Tone::of(colour_)), window());
            dialog_->setWindowTitle(accessibleName());
            dialog_->setOptions(QColorDialog::NoButtons);
            // Closing deletes the dialog, and the QPointer clears itself when that happens. With
            // an ordinary pointer the next press would use a deleted object.
            dialog_->setAttribute(Qt::WA_DeleteOnClose);
            // The dialog belongs to the window, not to the well, so the well is given as the
            // context object: if the well goes first, the connection ends with it.
            connect(dialog_, &QColorDialog::currentColorChanged, this, [this, row](const QColor& picked) {
                // The comparison is made after conversion, so a change that yields the same
                // RGBColor is not reported twice. The colour is stored before the row is told, so
                // whatever the owner does in answer meets the new value.
                if (picked.isValid() && rgbOf(picked) != colour_) {
                    colour_ = rgbOf(picked);
                    update();
                    row->pickCustom(colour_);
                }
            });
        }
        dialog_->show();
        dialog_->raise();
        dialog_->activateWindow();
    }

    RGBColor colour_;
    QPointer<QColorDialog> dialog_;
};

} // namespace

WindowDiagram::WindowDiagram(WindowDiagramSpec spec, bool isActive, QWidget* parent)
    : QWidget(parent)
    , spec_(spec)
    , isActive_(isActive) {
    // The paint code draws in this 26 by 18 frame with fixed numbers, and PanelTileIcon centres
    // the diagram by the same two numbers; a change here must reach both.
    setFixedSize(26, 18);
}

void WindowDiagram::paintEvent(QPaintEvent*) {
    const WindowDiagramColours colours = windowDiagramColours(isActive_, Palette::theme());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    strokeInside(painter, roundedPath(QRectF(0, 0, 26, 18), 3), colorOf(colours.outline), 1.2);
    // The region comes in the coordinates of the 26 by 18 frame. The arrow, when there is one, is
    // centred in the region and drawn after it so that it stays on top.
    const QRectF region = qRect(windowDiagramRegion(spec_.region));
    painter.fillPath(roundedPath(region, 2), colorOf(colours.region));
    if (spec_.arrow) {
        drawSymbol(painter, region, *spec_.arrow == HorizontalSide::left ? "arrow.left" : "arrow.right", 8,
                   colorOf(colours.arrow));
    }
}

PanelTileIcon::PanelTileIcon(std::string symbolName, std::optional<WindowDiagramSpec> diagram, bool isActive,
                             double size, double symbolSize, QWidget* parent)
    : QWidget(parent)
    , symbolName_(std::move(symbolName))
    , diagram_(diagram)
    , isActive_(isActive)
    , size_(size)
    , symbolSize_(symbolSize) {
    // The diagram is a child widget laid over the disc, so paintEvent leaves the symbol out when
    // there is one. In a 40 pixel icon it sits at ((40 - 26) / 2, (40 - 18) / 2) = (7, 11).
    if (diagram_) {
        auto* drawing = new WindowDiagram(*diagram_, isActive_, this);
        drawing->move(static_cast<int>((size_ - 26) / 2), static_cast<int>((size_ - 18) / 2));
    }
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void PanelTileIcon::setActive(bool isActive) {
    isActive_ = isActive;
    update();
}

QSize PanelTileIcon::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void PanelTileIcon::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(0, 0, size_, size_);
    const Glow glow =
        neonGlow(theme.accent.glow, size_ * 0.22, isActive_ ? 0.5 : 0, Palette::glowStrength(theme));
    // Both glow layers go down before the disc, which is then filled over them. Drawn afterwards,
    // they would tint the disc and its symbol.
    drawShadow(painter, disc, size_ / 2, glow.wideRadius, colorOf(glow.wide));
    drawShadow(painter, disc, size_ / 2, glow.tightRadius, colorOf(glow.tight));
    if (isActive_) {
        QLinearGradient fill(disc.topLeft(), disc.bottomLeft());
        fill.setColorAt(0, colorOf(theme.accent.fill));
        fill.setColorAt(1, colorOf(theme.accent.deep));
        painter.fillPath(roundedPath(disc, size_ / 2), fill);
    } else {
        painter.fillPath(roundedPath(disc, size_ / 2), colorOf(theme.overlays.fillHover));
    }
    if (!diagram_) {
        drawSymbol(painter, disc, symbolName_, symbolSize_,
                   colorOf(isActive_ ? theme.accent.onAccent : theme.text.primary));
    }
}

PanelTile::PanelTile(Content content, std::function<void()> action, QWidget* parent)
    : ControlButton(parent)
    , content_(std::move(content))
    , isButton_(static_cast<bool>(action)) {
    // The tile has one fixed geometry, shared with sizeHint and with the numbers in paintEvent.
    // The 40 pixel icon is centred by its left edge, (92 - 40) / 2 = 26, and starts 8 from the
    // top, which is where the caption's position is counted from.
    setFixedSize(92, 94);
    icon_ = new PanelTileIcon(content_.symbolName, content_.diagram, content_.isActive, 40, 17, this);
    icon_->setFixedSize(40, 40);
    icon_->move(26, 8);
    // The icon covers much of the tile; without this it would be the widget under the pointer
    // there, and the tile would not get those mouse events directly.
    icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setToolTip(plainToolTip(helpText()));
    setAccessibleName(helpText());
    // Active or selected reads as selected.
    setCheckable(true);
    setChecked(content_.isActive || content_.isSelected);
    setEnabled(true);
    if (isButton_) {
        connect(this, &QAbstractButton::clicked, this, [this, action] {
            // Qt has already flipped the check mark when clicked arrives, so it is first put back
            // to what content_ says. The action runs after that, so a call to setActive from
            // inside it has the last word: an unlit tile goes checked, unchecked, then checked
            // again if the action lights it.
            setChecked(content_.isActive || content_.isSelected);
            action();
        });
    } else {
        // A picture tile stays out of the Tab order as well, so the keyboard cannot press it
        // either.
        setFocusPolicy(Qt::NoFocus);
    }
}

// Keeps the stored content, the icon and the check mark in step. A selected tile stays checked
// when it is put out, because either flag is enough.
void PanelTile::setActive(bool isActive) {
    content_.isActive = isActive;
    icon_->setActive(isActive);
    setChecked(content_.isActive || content_.isSelected);
    update();
}

// A label, when set, replaces the caption. The sentence on the permission is added to whichever
// was taken.
QString PanelTile::helpText() const {
    QString text = content_.label.value_or(content_.caption);
    if (content_.needsAccessibility) {
        text +=
            QStringLiteral(". ") + qTranslated("Precisa da permissão de Acessibilidade, que o app já pede.");
    }
    return text;
}

// Qt asks this to decide whether a mouse press counts. A picture tile refuses every point, and a
// button refuses the corners outside its rounded outline. Adding 0.5 tests the centre of the pixel
// instead of its top left corner.
bool PanelTile::hitButton(const QPoint& position) const {
    return isButton_ && roundedPath(rect(), 14).contains(QPointF(position) + QPointF(0.5, 0.5));
}

namespace {

// The lines were broken for this very font, so they have to be drawn with it; another size could
// make them overflow.
struct PanelTileCaption {
    QFont font;
    std::vector<QString> lines;
};

// The caption wrapped at word breaks into two lines at most: the font shrinks to three quarters
// while that helps, and what still does not fit ends the second line with "…".
PanelTileCaption panelTileCaption(const QString& text, const QFont& natural, double width) {
    constexpr int maximumLines = 2;
    constexpr double smallestScale = 0.75, scaleStep = 0.05;
    // Breaks the text for one font and returns the lines as strings. It is called again for each
    // font tried, because a smaller size moves the breaks.
    const auto wrap = [&](const QFont& font) {
        QTextLayout layout(text, font);
        QTextOption option(Qt::AlignHCenter);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        std::vector<QString> lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The line holds its share of the text only once its width is set, so this must come
            // before reading textStart and textLength and before creating the next line. Trimming
            // removes the space left at the break, which would push a centred line off centre.
            line.setLineWidth(width);
            lines.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        return lines;
    };
    QFont font = natural;
    std::vector<QString> lines = wrap(font);
    // Tries 0.95, 0.90, 0.85, 0.80 and 0.75, and stops at the first that gives two lines or fewer.
    // The small tolerance keeps the 0.75 try even when repeated subtraction lands a hair below it.
    for (double scale = 1 - scaleStep; lines.size() > maximumLines && scale >= smallestScale - 1e-9;
         scale -= scaleStep) {
        // A font is sized either in pixels or in points, and pixelSize is -1 for the latter, so
        // the scale goes to the unit in use. It is applied to the natural size each time, so
        // rounding does not add up: 12 pixels at 0.95 give 11.4, hence 11.
        if (natural.pixelSize() > 0) {
            font.setPixelSize(static_cast<int>(std::lround(natural.pixelSize() * scale)));
        } else {
            font.setPointSizeF(natural.pointSizeF() * scale);
        }
        lines = wrap(font);
    }
    if (lines.size() > maximumLines) {
        QString rest;
        // Starts at the second line, index 1, and joins everything from there on. With four lines,
        // the second to fourth become one string, which is then cut to the width with an ellipsis;
        // the first line is kept whole.
        for (std::size_t index = maximumLines - 1; index < lines.size(); ++index) {
            rest += (rest.isEmpty() ? QString() : QStringLiteral(" ")) + lines[index];
        }
        lines.resize(maximumLines);
        lines.back() = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
    }
    return {font, lines};
}

} // namespace

void PanelTile::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(content_.isFaint ? 0.55 : 1);
    const QRectF bounds = rect();
    // A picture tile never looks hovered, even with the pointer over it.
    const bool hovered = isButton_ && controlState().isHovered;
    painter.fillPath(roundedPath(bounds, 14), colorOf(panelTilePlate(content_.isSelected, hovered, theme)));
    if (content_.isSelected) {
        strokeInside(painter, roundedPath(bounds, 14), colorOf(theme.accent.bright, 0.55), 1.5);
    }
    const Theme::TextStyle captionStyle = Theme::Typography::caption.weighted(
        content_.isActive ? Theme::FontWeight::semibold : Theme::FontWeight::regular);
    // The caption starts 6 below the icon, at 54, and has 94 - 54 - 4 = 36 pixels of height. With
    // 4 on each side, 84 of the 92 pixels are left for the width the text is wrapped to.
    const QRectF captionRect(4, 8 + 40 + 6, 84, 94 - 8 - 40 - 6 - 4);
    const QFont font = fontOf(captionStyle, this);
    painter.setPen(
        colorOf(content_.isActive || content_.isSelected ? theme.text.primary : theme.text.secondary));
    const PanelTileCaption caption = panelTileCaption(content_.caption, font, captionRect.width());
    painter.setFont(caption.font);
    const double lineHeight = QFontMetricsF(caption.font).lineSpacing();
    // The wrapping is already done, so each line is drawn in a box of its own, one line spacing
    // below the last: with a spacing of 15 they start at 54 and 69.
    for (std::size_t index = 0; index < caption.lines.size(); ++index) {
        painter.drawText(QRectF(captionRect.left(),
                                captionRect.top() + lineHeight * static_cast<double>(index),
                                captionRect.width(), lineHeight),
                         Qt::AlignHCenter | Qt::AlignTop, caption.lines[index]);
    }
    // The test is for presence, not for value, so a number of 0 still gets its badge.
    if (content_.number) {
        const QRectF badge(6, 6, 18, 18);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colorOf(theme.overlays.fillHover));
        painter.drawEllipse(badge);
        painter.setFont(fontOf(Theme::Typography::footnote, this));
        painter.setPen(colorOf(theme.text.secondary));
        painter.drawText(badge, Qt::AlignCenter, QString::number(*content_.number));
    }
    if (content_.needsAccessibility) {
        // The mark is 12 wide and ends 5 from the right edge, so it starts at 92 - 5 - 12 = 75, in
        // the corner opposite the number badge.
        drawSymbol(painter, QRectF(92 - 5 - 12, 5, 12, 12), "accessibility", 10,
                   colorOf(theme.text.tertiary));
    }
}

SegmentedControl::SegmentedControl(std::vector<Option> options, std::string selection, bool showsTitles,
                                   std::optional<double> segmentWidth, Size size,
                                   std::function<void(const std::string&)> onSelect, QWidget* parent)
    : QWidget(parent)
    , options_(std::move(options))
    , size_(size) {
    // The segments are placed at their hinted sizes, so the control must not be stretched; spare
    // room would only show as empty pill at the end.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    for (const Option& option : options_) {
        auto* segment = new Segment(option, showsTitles, segmentWidth, measuresOf(size_), this);
        segments_.push_back(segment);
        // The caller is told first, then the marks are set. The second step is needed even when
        // the chosen segment is pressed again: Qt has just unchecked it, and setSelection checks
        // it once more.
        connect(segment, &QAbstractButton::clicked, this, [this, segment, onSelect] {
            onSelect(segment->option().value);
            setSelection(segment->option().value);
        });
    }
    // Comes after the loop because setSelection works on the segments that the loop creates.
    setSelection(std::move(selection));
}

// Checks each segment whose value equals the selection and unchecks the rest, so an unknown value
// leaves none lit. It does not call onSelect, because setChecked emits no clicked signal. The cast
// relies on the constructor filling the list with Segment objects.
void SegmentedControl::setSelection(std::string selection) {
    selection_ = std::move(selection);
    for (ControlButton* segment : segments_) {
        segment->setChecked(static_cast<Segment*>(segment)->option().value == selection_);
    }
}

// Adds up the segment widths, the gaps between them and the padding at both ends. Three regular
// segments of 33 give 2 * 3 + 3 * 33 + 2 * 2 = 109 wide and 26 + 2 * 3 = 32 high.
QSize SegmentedControl::sizeHint() const {
    const SegmentMeasures measures = measuresOf(size_);
    double width = 2 * measures.padding;
    for (std::size_t index = 0; index < segments_.size(); ++index) {
        width += segments_[index]->sizeHint().width() + (index > 0 ? measures.spacing : 0);
    }
    return {static_cast<int>(std::ceil(width)), static_cast<int>(measures.height + 2 * measures.padding)};
}

// Places the segments by hand with the same measures as sizeHint, and the two must agree. Three
// regular segments of 33 start at 3, 38 and 73; the last ends at 106, which leaves the padding of
// 3 within 109.
void SegmentedControl::resizeEvent(QResizeEvent*) {
    const SegmentMeasures measures = measuresOf(size_);
    double x = measures.padding;
    for (ControlButton* segment : segments_) {
        const QSize hint = segment->sizeHint();
        segment->setGeometry(static_cast<int>(std::lround(x)), static_cast<int>(measures.padding),
                             hint.width(), hint.height());
        x += hint.width() + measures.spacing;
    }
}

void SegmentedControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(pillPath(rect()), colorOf(Palette::fill()));
    painter.strokePath(pillPath(rect(), 0.5), QPen(colorOf(Palette::hairline()), 1));
}

ColorSwatch::ColorSwatch(SwatchKind kind, bool isSelected, QString title, QWidget* parent)
    : ControlButton(parent)
    , kind_(kind)
    , isSelected_(isSelected) {
    setCircular(true);
    setCheckable(true);
    setChecked(isSelected);
    setToolTip(plainToolTip(title));
    setAccessibleName(title);
    // The owner decides what is selected: a press never changes the ring by itself.
    connect(this, &QAbstractButton::toggled, this, [this](bool) {
        // Without the blocker, setChecked would emit toggled again and re-enter this handler. The
        // clicked signal comes later in the same press and is not blocked, so the row's action
        // still runs.
        const QSignalBlocker quiet(this);
        setChecked(isSelected_);
    });
}

void ColorSwatch::setSelected(bool isSelected) {
    // The stored flag has to change along with the check mark, since the toggled handler restores
    // the mark from it. Signals are held back so that listeners do not take this for a press.
    isSelected_ = isSelected;
    const QSignalBlocker quiet(this);
    setChecked(isSelected);
}

// Replaces the source for all swatches at once. The function is called at each paint and by
// desktopAccent, so it must not be empty: calling an empty std::function throws.
void ColorSwatch::setDesktopAccent(std::function<RGBColor()> accent) {
    desktopAccentSource() = std::move(accent);
}

RGBColor ColorSwatch::desktopAccent() {
    return desktopAccentSource()();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The drawing assumes a 36 pixel square. The disc covers 5 to 31, and the ring, a 2 pixel line
    // centred on 1 and 35, covers the outermost 2 pixels on each side, which leaves a gap of 3
    // between ring and disc.
    const QRectF disc(5, 5, 26, 26);
    switch (kind_.kind) {
    case SwatchKind::Kind::color:
        painter.fillPath(roundedPath(disc, 13), colorOf(Tone::of(kind_.color)));
        break;
    case SwatchKind::Kind::desktopAccent:
        // The source is asked on every paint, so a new desktop accent shows at the next repaint
        // without the swatch storing it.
        painter.fillPath(roundedPath(disc, 13), colorOf(Tone::of(desktopAccentSource()())));
        drawSymbol(painter, disc, "display", 13, colorOf(theme.accent.onAccent));
        break;
    case SwatchKind::Kind::off:
        painter.fillPath(roundedPath(disc, 13), colorOf(theme.overlays.fill));
        drawSymbol(painter, disc, "lightbulb.slash", 13, colorOf(theme.text.secondary));
        break;
    }
    // The path is drawn in by half the pen's width, radius included, so the 1 pixel outline stays
    // within the disc's edge.
    painter.strokePath(roundedPath(disc.adjusted(0.5, 0.5, -0.5, -0.5), 12.5),
                       QPen(colorOf(theme.overlays.stroke), 1));
    if (isChecked()) {
        painter.strokePath(roundedPath(QRectF(1, 1, 34, 34), 17), QPen(colorOf(theme.accent.accent), 2));
    }
}

SwatchRow::SwatchRow(std::vector<Choice> choices, RGBColor custom, std::function<void(RGBColor)> onCustom,
                     bool wraps, QWidget* parent, WellMode wellMode)
    : QWidget(parent)
    , onCustom_(std::move(onCustom)) {
    // Both kinds of layout are handled as a QLayout while the swatches are added. Passing this to
    // their constructors installs them on the row.
    QLayout* layout = wraps ? static_cast<QLayout*>(new FlowLayout(4, 4, false, this))
                            : static_cast<QLayout*>(new QHBoxLayout(this));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (Choice& choice : choices) {
        auto* swatch = new ColorSwatch(choice.kind, choice.isSelected, choice.title, this);
        connect(swatch, &QAbstractButton::clicked, this, [action = std::move(choice.action)] { action(); });
        layout->addWidget(swatch);
        // The order is that of the choices, and showSelection takes its index in this order.
        swatches_.push_back(swatch);
    }
    well_ = new ColourWell(custom, this, wellMode);
    // Spacing and stretch items can be added this way only to a box layout. The stretch takes up
    // the spare width at the end, so the swatches stay packed together instead of spreading out.
    if (auto* line = qobject_cast<QHBoxLayout*>(layout)) {
        line->addSpacing(4);
        line->addWidget(well_);
        line->addStretch();
    } else {
        layout->addWidget(well_);
    }
}

// Only passes the colour on. The rings do not move here; the owner has to follow with
// showSelection if the custom colour is now the one in use.
void SwatchRow::pickCustom(RGBColor colour) {
    onCustom_(colour);
}

// An empty index equals no position, so it clears every ring, and so does an index past the last
// swatch.
void SwatchRow::showSelection(std::optional<std::size_t> index) {
    for (std::size_t each = 0; each < swatches_.size(); ++each) {
        swatches_[each]->setSelected(index == each);
    }
}

void SwatchRow::showCustom(RGBColor colour) {
    // The cast relies on the constructor, which creates well_ as a ColourWell. The change is not
    // reported back through onCustom_.
    static_cast<ColourWell*>(well_)->setColour(colour);
}

void styleFieldEditor(QLineEdit* editor, const Theme::TextStyle& style) {
    editor->setFrame(false);
    editor->setFont(fontOf(style, editor));
    // The surface around the editor draws the border, so the focus ring that macOS would add is
    // turned off; the transparent background likewise lets the surface's fill show through.
    editor->setAttribute(Qt::WA_MacShowFocusRect, false);
    editor->setStyleSheet(QStringLiteral("background: transparent;"));
    // The typed text and the prompt take the theme's tones, not the desktop's.
    const auto applyTones = [editor] {
        // Starts from the editor's present palette, so the roles not set here keep their colours.
        QPalette tones = editor->palette();
        tones.setColor(QPalette::Text, colorOf(Palette::textPrimary()));
        tones.setColor(QPalette::PlaceholderText, colorOf(Palette::textTertiary()));
        editor->setPalette(tones);
    };
    applyTones();
    // A palette is stored in the widget, not read at paint time, so a repaint alone would keep the
    // old tones and they have to be set again. The editor is the context object, which ends the
    // connection when the editor is destroyed and its pointer would no longer be valid.
    QObject::connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, editor, applyTones);
}

FieldSurface::FieldSurface(QWidget* parent)
    : QWidget(parent) {
    setMinimumHeight(36);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void FieldSurface::setInvalid(bool isInvalid) {
    isInvalid_ = isInvalid;
    update();
}

void FieldSurface::setLit(bool isLit) {
    isLit_ = isLit;
    update();
}

void FieldSurface::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    // An invalid field can be lit as well; both flags go in together, and the one border that
    // comes back settles tone and width.
    const FieldBorder border = fieldBorder(isInvalid_, isLit_, theme);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect(), 8), colorOf(theme.overlays.fill));
    strokeInside(painter, roundedPath(rect(), 8), colorOf(border.tone), border.width);
}

SearchField::SearchField(QString prompt, std::function<void()> onSubmit, QWidget* parent)
    : FieldSurface(parent)
    , editor_(new QLineEdit(this)) {
    auto* layout = new QHBoxLayout(this);
    // The left margin of 31 keeps the text off the magnifying glass, which is painted and not part
    // of the layout: 10 before it, 13 for the symbol and 8 after it. The first two must match the
    // rectangle in paintEvent.
    layout->setContentsMargins(10 + 13 + 8, 0, 10, 0);
    layout->setSpacing(8);
    editor_->setPlaceholderText(prompt);
    // A screen reader names the field by what it searches, typed into or not.
    editor_->setAccessibleName(prompt);
    styleFieldEditor(editor_, Theme::Typography::body);
    layout->addWidget(editor_, 1);
    clear_ =
        new SymbolButton("xmark.circle.fill", qTranslated("Limpar busca"), &Palette::textTertiary, 15, this);
    clear_->setVisible(false);
    layout->addWidget(clear_);
    // Clearing needs no further handling: the editor emits textChanged with an empty text, and the
    // handler below hides the button and passes the change on.
    connect(static_cast<QAbstractButton*>(clear_), &QAbstractButton::clicked, editor_, &QLineEdit::clear);
    // This signal also comes when the text is set from code, not only when it is typed, so the
    // clear button follows both.
    connect(editor_, &QLineEdit::textChanged, this, [this](const QString& text) {
        clear_->setVisible(!text.isEmpty());
        emit textChanged(text);
    });
    connect(editor_, &QLineEdit::returnPressed, this, [onSubmit] {
        // The callback is optional; without one the Return key does nothing here.
        if (onSubmit) {
            onSubmit();
        }
    });
}

void SearchField::paintEvent(QPaintEvent* event) {
    // The base class paints the fill and the border first; called later, it would cover the
    // symbol.
    FieldSurface::paintEvent(event);
    QPainter painter(this);
    drawSymbol(painter, QRectF(10, 0, 13, height()), "magnifyingglass", 13,
               colorOf(Palette::textSecondary()));
}

NoticeSurface::NoticeSurface(QWidget* parent)
    : QWidget(parent) {
    // The shadow room is added to the inner margins, so the layout keeps its content on the
    // visible plate and off the strip around it that is kept for the shadow.
    setContentsMargins(QMargins(16, 10, 10, 10) + shadowRoom);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void NoticeSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A widget cannot paint beyond its own rectangle, so the plate is made smaller by the shadow
    // room and the shadow falls into what is left free.
    const QRectF bounds = QRectF(rect().marginsRemoved(shadowRoom));
    drawShadow(painter, bounds, 20, 18, colorOf(Palette::shadow(), 0.5), {0, 8});
    painter.fillPath(roundedPath(bounds, 20), colorOf(Palette::surfaceHigh()));
    strokeInside(painter, roundedPath(bounds, 20), colorOf(Palette::warning(), 0.4), 1);
}

NoticeIcon::NoticeIcon(QWidget* parent)
    : QWidget(parent) {}

void NoticeIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawSymbol(painter, rect(), "exclamationmark.circle.fill", 15, colorOf(Palette::warning()));
}

SidewaysStrip::SidewaysStrip(QWidget* parent)
    : QScrollArea(parent)
    , edgeFade_(new QGraphicsOpacityEffect(this)) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // The mask sits on the viewport rather than on the row inside it, so the faded edges stay in
    // place while the items move beneath them.
    viewport()->setGraphicsEffect(edgeFade_);
    const QScrollBar* bar = horizontalScrollBar();
    // Scrolling changes the value; a wider or narrower row or viewport changes the range. Either
    // can hide or uncover items at an edge, so both refresh the fade.
    connect(bar, &QScrollBar::valueChanged, this, [this] { refreshEdgeFade(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this] { refreshEdgeFade(); });
    // An item the focus moves to, from inside the row or from outside it, scrolls into view; the
    // focus a window gives on showing leaves the row where it is.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        // The strip may not hold a row yet, hence the check on widget(). Being its ancestor also
        // keeps out focus changes elsewhere in the application, and it is what mapTo in
        // offsetShowing needs.
        if (before != nullptr && now != nullptr && widget() != nullptr && widget()->isAncestorOf(now)) {
            if (const std::optional<int> offset = offsetShowing(now)) {
                horizontalScrollBar()->setValue(*offset);
            }
        }
    });
    refreshEdgeFade();
}

// An edge fades exactly when there is something left to scroll to on that side; a row that fits
// has equal minimum and maximum, so neither edge fades.
bool SidewaysStrip::fadesLeadingEdge() const {
    return horizontalScrollBar()->value() > horizontalScrollBar()->minimum();
}

bool SidewaysStrip::fadesTrailingEdge() const {
    return horizontalScrollBar()->value() < horizontalScrollBar()->maximum();
}

// Works out the scroll value that shows the item clear of the faded edges, or nothing if no move
// is needed. Suppose the fade is 20 wide, the viewport 200 and the offset 0: an item from 190 to
// 250 gives 250 + 20 - 200 = 70.
std::optional<int> SidewaysStrip::offsetShowing(const QWidget* item) const {
    const QScrollBar* bar = horizontalScrollBar();
    const int offset = bar->value();
    const int left = item->mapTo(widget(), QPoint()).x();
    const int right = left + item->width();
    const int margin = static_cast<int>(edgeFadeWidth);
    std::optional<int> target;
    // The left edge is tested first, so an item too wide for the view that starts before it is
    // shown from its beginning.
    if (left - margin < offset) {
        target = left - margin;
    } else if (right + margin > offset + viewport()->width()) {
        target = right + margin - viewport()->width();
    }
    if (!target) {
        return std::nullopt;
    }
    // The margin can ask for more than the range allows. For the first item, at 0 with a fade of
    // 20, the target is -20 and becomes 0; if the strip is already there, nothing is returned.
    const int clamped = std::clamp(*target, bar->minimum(), bar->maximum());
    return clamped == offset ? std::nullopt : std::optional(clamped);
}

void SidewaysStrip::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // The mask is built in viewport pixels, so it must be rebuilt for a new width even when value
    // and range stay the same.
    refreshEdgeFade();
}

void SidewaysStrip::refreshEdgeFade() {
    const bool leading = fadesLeadingEdge();
    const bool trailing = fadesTrailingEdge();
    const double width = viewport()->width();
    // A row that shows whole is drawn as it is, without going through the mask.
    edgeFade_->setEnabled((leading || trailing) && width > 0);
    if (!edgeFade_->isEnabled()) {
        return;
    }
    // Gradient stops are fractions of the width, so the fade is divided by it; the return above
    // has ruled out a width of zero. Capping at half keeps the two inner stops from crossing: a
    // fade of 20 in a width of 30 becomes 15 / 30 = 0.5, where both meet.
    const double fade = std::min(edgeFadeWidth, width / 2) / width;
    QLinearGradient mask(0, 0, width, 0);
    // Only the alpha of the mask counts: black keeps the row visible and transparent hides it. An
    // edge with nothing beyond it gets black and stays sharp.
    mask.setColorAt(0, leading ? Qt::transparent : Qt::black);
    mask.setColorAt(fade, Qt::black);
    mask.setColorAt(1 - fade, Qt::black);
    mask.setColorAt(1, trailing ? Qt::transparent : Qt::black);
    edgeFade_->setOpacityMask(mask);
}

void SidewaysStrip::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // The larger of the two movements counts, and the vertical one on a tie, so an ordinary wheel
    // moves the strip sideways too.
    const int step = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    QScrollBar* bar = horizontalScrollBar();
    const int before = bar->value();
    // A usual wheel notch is 120, which makes 120 / 40 = 3 single steps; with a single step of 20
    // the strip moves 60 pixels. A positive delta moves towards the start, and the scroll bar
    // keeps the value within its range.
    bar->setValue(before - step * bar->singleStep() / 40);
    // When the strip did not move, being at its end or having nothing to scroll, the event is left
    // unaccepted so that a parent can scroll instead.
    event->setAccepted(bar->value() != before);
}

} // namespace kestrune
