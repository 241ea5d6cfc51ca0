/*
 * Derives tones from a keyboard look and paints with them, either one keycap at a time or a whole
 * miniature slab. lookKeycapLook and lookMiniatureLook only compute values; paintLookKeycap calls
 * the first on each paint and leaves the face's content to a callback. The widget lays out its
 * slab from sizeHint, then walks a single x position across the caps and the knob, so its size and
 * its drawing must keep using the same spacing constants.
 */
#include "VeskUI/Keyboard/Views/LookKeycap.hpp"

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Keyboard/Views/KeycapPainting.hpp"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

// With the default amount of 0 the colour passes through unmixed and `level` has no effect.
Tone lookTone(RGBColor color, double level = 0, double amount = 0) {
    return Tone::of(amount > 0 ? mixedTowardGrey(color, level, amount) : color);
}

// The gaps in a miniature, of the unit.
constexpr double miniatureSpacing = 0.16, miniaturePadding = 0.26, miniatureCaseRadius = 0.42;

// Strokes exactly the path it is given, so callers inset it by half a point first. The pen and the
// empty brush stay set on the painter afterwards.
void strokeLookInside(QPainter& painter, const QPainterPath& path, const QColor& color) {
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

} // namespace

LookKeycapLook lookKeycapLook(const KeyboardLook& look, double height, bool isDimmed) {
    // The side is 7% of the height but at least 1.5 points: a 40-point cap gets 2.8, while a
    // 20-point cap would get 1.4 and is raised to 1.5.
    const double depth = std::max(height * 0.07, 1.5);
    // The glow needs both a backlight in the look and a cap that is not dimmed. Otherwise it is
    // the clear tone, which also keeps the optional backlight from being read when it is empty.
    return {
        .base = lookTone(look.keycapColor, 0, 0.3),
        .faceTop = lookTone(look.keycapColor, 1, 0.07),
        .faceBottom = lookTone(look.keycapColor),
        .border = faded(lookTone(look.legendColor), 0.16),
        .ink = lookTone(look.legendColor),
        .glow = look.backlight && !isDimmed ? faded(lookTone(*look.backlight), 0.75) : clearTone,
        .depth = depth,
        .glowRadius = height * 0.14,
        .opacity = isDimmed ? 0.45 : 1,
    };
}

// The case tones come from the case colour, the knob's fill from the keycap colour, and its border
// and pointer from the legend colour, so the knob matches the caps beside it.
LookMiniatureLook lookMiniatureLook(const KeyboardLook& look) {
    return {
        .caseTop = lookTone(look.caseColor),
        .caseBottom = lookTone(look.caseColor, 0, 0.12),
        .caseBorder = lookTone(look.caseColor, 1, 0.16),
        .knobFill = lookTone(look.keycapColor, 0, 0.34),
        .knobBorder = faded(lookTone(look.legendColor), 0.3),
        .knobPointer = lookTone(look.legendColor),
    };
}

// Paints from back to front: shadow, glow, side, face, border, then content. `content` is called
// every time, so it must hold a function; an empty std::function would throw.
void paintLookKeycap(QPainter& painter, const QRectF& rect, const KeyboardLook& look, double cornerRadius,
                     bool isDimmed,
                     const std::function<void(const QRectF& face, const QColor& ink)>& content) {
    const LookKeycapLook cap = lookKeycapLook(look, rect.height(), isDimmed);
    // The matching restore undoes the opacity, pen, brush and font, including what `content`
    // changes, so one cap cannot affect the next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Multiplies instead of replacing, so a fade set by the caller survives: a dimmed cap under
    // 0.5 is painted at 0.225.
    painter.setOpacity(painter.opacity() * cap.opacity);
    drawShadow(painter, rect, cornerRadius, cap.depth, colorOf(faded(Palette::shadow(), 0.28)),
               QPointF(0, cap.depth * 0.6));
    drawShadow(painter, rect, cornerRadius, cap.glowRadius, colorOf(cap.glow), QPointF(0, cap.depth * 0.5));
    painter.fillPath(roundedPath(rect, cornerRadius), colorOf(cap.base));
    // The face stops short of the bottom by the depth, which leaves a strip of the base showing as
    // the cap's side.
    const QRectF face = rect.adjusted(0, 0, 0, -cap.depth);
    const QPainterPath top = roundedPath(face, cornerRadius);
    painter.fillPath(top, verticalGradient(face, colorOf(cap.faceTop), colorOf(cap.faceBottom)));
    // A one-point pen straddles its path, so the half-point inset keeps the stroke within the
    // face; the radius shrinks by the same half to stay parallel to the edge.
    strokeLookInside(painter, roundedPath(face.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5),
                     colorOf(cap.border));
    content(face, colorOf(cap.ink));
    painter.restore();
}

KeyboardLookMiniature::KeyboardLookMiniature(KeyboardLook look, std::vector<std::string> legends, double unit,
                                             bool showsKnob, QWidget* parent)
    : QWidget(parent)
    , look_(look)
    , legends_(std::move(legends))
    , unit_(unit)
    , showsKnob_(showsKnob) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The setting's own control names the look.
    setAccessibleName(QString());
    // Shadow colours come from the palette at paint time, so a theme change needs only a repaint.
    // The qOverload picks the update() that takes no arguments.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

// Two legends and a knob at unit 20 make three items: 20 × (3 + 0.32 + 0.52) = 76.8 wide and 20 ×
// 1.52 = 30.4 high, rounded up to 77 by 31. With no items only the padding remains.
QSize KeyboardLookMiniature::sizeHint() const {
    const std::size_t items = legends_.size() + (showsKnob_ ? 1 : 0);
    const double gaps = items > 1 ? static_cast<double>(items - 1) * miniatureSpacing : 0;
    const double width = unit_ * (static_cast<double>(items) + gaps + 2 * miniaturePadding);
    const double height = unit_ * ((items > 0 ? 1 : 0) + 2 * miniaturePadding);
    return QSizeF(std::ceil(width), std::ceil(height)).toSize();
}

void KeyboardLookMiniature::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double u = unit_;
    const LookMiniatureLook slab = lookMiniatureLook(look_);
    // Uses the hint rather than the widget's actual size, so the slab keeps its proportions at the
    // top left even if the widget is given more room.
    const QRectF body(QPointF(0, 0), QSizeF(sizeHint()));
    painter.fillPath(roundedPath(body, u * miniatureCaseRadius),
                     verticalGradient(body, colorOf(slab.caseTop), colorOf(slab.caseBottom)));
    strokeLookInside(painter, roundedPath(body.adjusted(0.5, 0.5, -0.5, -0.5), u * miniatureCaseRadius - 0.5),
                     colorOf(slab.caseBorder));

    double x = u * miniaturePadding;
    const double y = u * miniaturePadding;
    for (const std::string& legend : legends_) {
        paintLookKeycap(
            painter, QRectF(x, y, u, u), look_, u * 0.2, false, [&](const QRectF& face, const QColor& ink) {
                if (u >= smallestLegendUnit) {
                    painter.setFont(fontOf(
                        Theme::TextStyle{u * 0.3, Theme::FontWeight::semibold, ProfileTypeDesign::rounded}));
                    painter.setPen(ink);
                    painter.drawText(face, Qt::AlignCenter, qText(legend));
                } else {
                    // At unit 20 the dash is 7.2 by 2 points; the 1.5 floor keeps it visible on
                    // smaller caps.
                    const QSizeF dash(u * 0.36, std::max(u * 0.1, 1.5));
                    painter.fillPath(
                        pillPath(QRectF(face.center() - QPointF(dash.width() / 2, dash.height() / 2), dash)),
                        ink);
                }
            });
        // After the last cap this already points at the knob's place.
        x += u * (1 + miniatureSpacing);
    }
    if (showsKnob_) {
        const QRectF knob(x, y, u, u);
        // The case border's pen is still set here and would otherwise outline the fill.
        painter.setPen(Qt::NoPen);
        painter.setBrush(colorOf(slab.knobFill));
        painter.drawEllipse(knob);
        painter.setPen(QPen(colorOf(slab.knobBorder), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(knob.adjusted(0.5, 0.5, -0.5, -0.5));
        const QSizeF pointer(std::max(u * 0.07, 1.5), u * 0.22);
        painter.fillPath(
            pillPath(
                QRectF(QPointF(knob.center().x() - pointer.width() / 2, knob.top() + u * 0.12), pointer)),
            colorOf(slab.knobPointer));
    }
}

} // namespace kestrune

#include "moc_LookKeycap.cpp"
