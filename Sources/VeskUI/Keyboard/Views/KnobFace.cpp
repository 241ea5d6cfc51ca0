/*
 * Draws a round knob seen from above and wraps the drawing in a small widget. `paintKnobFace`
 * stacks three parts, each over the last: a knurled rim with its shadow and underglow, a smaller
 * cap with tint, wash and colour mark, and an icon with a row of dots. The parts share one painter
 * and leave their pen and brush set, so each sets its own before it fills. `KnobFaceView` keeps
 * the last look and tones it was given and paints from them whenever Qt asks.
 */
#include "VeskUI/Keyboard/Views/KnobFace.hpp"

#include "VeskUI/Design/Views/KeyColorRim.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Keyboard/Views/KeycapPainting.hpp"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace kestrune {

namespace {

// Scales the alpha the colour already has, so a translucent palette colour stays in proportion:
// 0.5 at an opacity of 0.6 gives 0.3.
QColor withAlpha(QColor color, double opacity) {
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

// A circle's border of `width` points inside its edge.
void strokeCircleInside(QPainter& painter, const QRectF& circle, const QPen& pen) {
    // The circle shrinks by half the pen's width, since a pen draws on both sides of its path. The
    // brush is cleared so that only the border is drawn.
    const double half = pen.widthF() / 2;
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle.adjusted(half, half, -half, -half));
}

void paintKnobRim(QPainter& painter, const QRectF& rect, double unit, const KnobFaceLook& look,
                  const KeyboardPalette& palette) {
    const double radius = rect.width() / 2;
    // Shadow and underglow come first, as the rim's disc must cover their middle and leave only
    // what spreads past its edge.
    drawShadow(painter, rect, radius, unit * 0.04, palette.keyShadow, QPointF(0, unit * 0.04));
    drawShadow(painter, rect, radius, unit * 0.13, colorOf(look.underglow), QPointF(0, unit * 0.02));
    // Light and dark bands around the rim, starting 70° above the right-hand side; the seven stops
    // read the same either way round.
    QConicalGradient rim(rect.center(), 70);
    // Even stops are light and odd ones dark, which gives four light and three dark. The first and
    // the last stop meet at the same angle, and as both are light no seam shows there.
    for (int stop = 0; stop < 7; ++stop) {
        rim.setColorAt(stop / 6.0, stop % 2 == 0 ? palette.knobRimLight : palette.knobRimDark);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(rim);
    painter.drawEllipse(rect);
    // The knurling: short dashes around the edge, in pen widths.
    const double knurlWidth = unit * 0.075;
    QPen knurl(palette.knobKnurl, knurlWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    knurl.setMiterLimit(10);
    // Qt measures dashes in pen widths, so the lengths are divided by the pen's 0.075. At a unit
    // of 100 the pen is 7.5 wide, with dashes of 2.2 and gaps of 3. A change to the pen's width
    // needs the same change in both divisors.
    knurl.setDashPattern({0.022 / 0.075, 0.03 / 0.075});
    // The dashes cover the band from 0.015 to 0.09 units inside the edge, which ends short of the
    // cap at 0.12.
    strokeCircleInside(painter, rect.adjusted(unit * 0.015, unit * 0.015, -unit * 0.015, -unit * 0.015),
                       knurl);
    strokeCircleInside(painter, rect, QPen(withAlpha(palette.faceHighlight, 0.6), 1));
}

void paintKnobCap(QPainter& painter, const QRectF& cap, double unit, const KnobFaceLook& look,
                  const KeyboardPalette& palette) {
    drawShadow(painter, cap, cap.width() / 2, unit * 0.03, withAlpha(palette.keyShadow, 0.7),
               QPointF(0, unit * 0.02));
    // The rim leaves a pen set, which would outline the cap's fills if it were not cleared.
    painter.setPen(Qt::NoPen);
    painter.setBrush(verticalGradient(cap, palette.activeTop, palette.activeBottom));
    painter.drawEllipse(cap);
    // The tint hides the shading of the cap's own gradient in part, so a light-to-dark sheen is
    // laid over it to keep the cap looking round.
    if (look.tint) {
        painter.setBrush(colorOf(*look.tint));
        painter.drawEllipse(cap);
        painter.setBrush(verticalGradient(cap, QColor(255, 255, 255, 41), QColor(0, 0, 0, 46)));
        painter.drawEllipse(cap);
    }
    if (look.hoverWash.alpha > 0) {
        painter.setBrush(colorOf(look.hoverWash));
        painter.drawEllipse(cap);
    }
    strokeCircleInside(
        painter, cap,
        QPen(QBrush(verticalGradient(cap, palette.faceHighlight, withAlpha(palette.faceHighlight, 0))), 1));
    if (look.colorMark) {
        // Keeps the mark's opacity from reaching the icon painted after the cap.
        painter.save();
        painter.setOpacity(painter.opacity() * look.rimOpacity);
        paintKeyColorRim(painter, cap, cap.width() / 2, *look.colorMark, keyColorRimWidth(unit));
        painter.restore();
    }
}

void paintKnobIcon(QPainter& painter, const QRectF& rect, double unit, const KnobFaceLook& look) {
    const double symbolHeight = unit * 0.3, dotSide = unit * 0.045, spacing = unit * 0.045;
    // Without dots the symbol is centred alone; with them the gap and the row count too. At a unit
    // of 100 the stack is 30 or 39 high, so it starts 15 or 19.5 above the centre, before
    // `iconDrop` moves it down.
    const double height = symbolHeight + (look.dots.empty() ? 0 : spacing + dotSide);
    const double top = rect.center().y() - height / 2 + unit * look.iconDrop;
    const QRectF symbol(rect.left(), top, rect.width(), symbolHeight);
    const double dotSpacing = unit * 0.035;
    // Three dots at a unit of 100 take 3 × 4.5 + 2 × 3.5 = 20.5. The size is unsigned, so without
    // the `max` an empty row would wrap round to a huge number.
    const double rowWidth = static_cast<double>(look.dots.size()) * dotSide +
                            static_cast<double>(std::max<std::size_t>(look.dots.size(), 1) - 1) * dotSpacing;
    // Used for the glow's shape and for the icon itself, so the two cannot drift apart. The dots'
    // strengths scale the ink's alpha, so a dot that is not current also glows less.
    const auto paintStack = [&](QPainter& target, const QColor& ink) {
        drawSymbol(target, symbol, look.symbolName, unit * 0.25, ink);
        double x = rect.center().x() - rowWidth / 2;
        target.setPen(Qt::NoPen);
        for (const bool isCurrent : look.dots) {
            target.setBrush(withAlpha(ink, isCurrent ? 0.95 : 0.3));
            target.drawEllipse(QRectF(x, top + symbolHeight + spacing, dotSide, dotSide));
            x += dotSide + dotSpacing;
        }
    };
    painter.save();
    painter.setOpacity(painter.opacity() * look.iconOpacity);
    // The stack glows in the shape of its symbol and dots.
    std::size_t content = std::hash<std::string_view>{}(look.symbolName);
    // The value stands for what `paintStack` draws: the symbol, how many dots there are and which
    // is current. Anything new that alters the stack's shape belongs in it too.
    for (const bool isCurrent : look.dots) {
        content = qHashMulti(content, isCurrent);
    }
    drawContentGlow(painter, QRectF(rect.left(), top, rect.width(), height), unit * 0.07,
                    colorOf(look.iconGlow), content, [&](QPainter& layer) { paintStack(layer, Qt::white); });
    paintStack(painter, colorOf(look.icon));
    painter.restore();
}

} // namespace

// Expects a square `rect`, since the radii are taken from its width alone.
void paintKnobFace(QPainter& painter, const QRectF& rect, double unit, const KnobFaceLook& look,
                   const KeyboardPalette& palette) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintKnobRim(painter, rect, unit, look, palette);
    const double inset = unit * 0.12;
    paintKnobCap(painter, rect.adjusted(inset, inset, -inset, -inset), unit, look, palette);
    paintKnobIcon(painter, rect, unit, look);
    painter.restore();
}

// The unit is fixed for the view's life. Mouse events pass through to what lies beneath, and a
// theme change repaints the view even though its look stays the same.
KnobFaceView::KnobFaceView(double unit, QWidget* parent)
    : QWidget(parent)
    , unit_(unit) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void KnobFaceView::setFace(const KnobFaceLook& look, const KeyboardTones& tones) {
    // An unchanged face asks for no repaint, so this may be called as often as the state is
    // refreshed.
    if (look == look_ && tones == tones_) {
        return;
    }
    look_ = look;
    tones_ = tones;
    update();
}

// The rim's shadows fall a little outside the knob.
QSize KnobFaceView::sizeHint() const {
    // Leaves 0.15 units around the knob on each side, rounded up to whole pixels: a unit of 50
    // asks for 65. `paintEvent` centres the knob in whatever size the view gets.
    const int side = static_cast<int>(std::ceil(unit_ * 1.3));
    return {side, side};
}

void KnobFaceView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF square((width() - unit_) / 2, (height() - unit_) / 2, unit_, unit_);
    paintKnobFace(painter, square, unit_, look_, KeyboardPalette(tones_));
}

} // namespace kestrune

#include "moc_KnobFace.cpp"
