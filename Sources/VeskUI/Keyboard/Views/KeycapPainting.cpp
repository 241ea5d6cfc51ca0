/*
 * Draws the pieces of the on-screen keyboard with QPainter: keycap bodies, the light on them,
 * selection rings and the case beneath. A `KeycapSurface` carries what one cap shows; two builders
 * fill it for configurable and light keys, and `paintKeycap` goes through `keycapLayers`, painting
 * each layer, then the light that belongs after it, and the added brightness last. Layers and
 * light are separate calls so that a caller can keep the first and repaint the second, which fits
 * together only while both work out the face from the same rectangle, unit and press. Lengths are
 * mostly fractions of the key unit, so a drawing scales with it.
 */
#include "VeskUI/Keyboard/Views/KeycapPainting.hpp"

#include "VeskUI/Actions/Views/KeycapGlyphView.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/KeyColorRim.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>
#include <utility>

namespace kestrune {

namespace {

// Corner radii in key units, of the whole cap and of the face inside it: at a unit of 100 the cap
// turns at 15 and the face at 11. Layers and light parts share them, so a tint ends exactly where
// the shape under it ends.
constexpr double keycapCornerRadius = 0.15, keycapFaceRadius = 0.11;
// How far the light under a key spreads, and how far down it falls, in key units.
constexpr double underglowBlur = 0.11, underglowDrop = 0.03;

// Callers pass a size already multiplied by the key unit, so legends grow with the drawing.
QFont keyFont(double size, Theme::FontWeight weight, ProfileTypeDesign design = ProfileTypeDesign::rounded) {
    return fontOf(Theme::TextStyle{size, weight, design});
}

// A border of `width` points drawn inside the shape's edge.
void strokeRoundedInside(QPainter& painter, const QRectF& rect, double radius, const QBrush& brush,
                         double width) {
    // A pen straddles its path, so the path is moved in by half the width and its radius cut by as
    // much. With a width of 1 the path lies 0.5 inside, and the line's outer edge falls on `rect`
    // with the radius asked for.
    const double half = width / 2;
    painter.setPen(QPen(brush, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedPath(rect.adjusted(half, half, -half, -half), radius - half));
}

// One line of text centred in `rect`, shrunk down to `minimumScale` of its size to fit.
void drawFittedLine(QPainter& painter, const QRectF& rect, std::string_view text, const QFont& font,
                    double minimumScale, const QColor& color, Qt::Alignment alignment = Qt::AlignCenter) {
    // Font and text are both taken from the fit, not from the arguments, because the fit may have
    // changed them to stay within the width. Only the width is fitted; the caller chooses a size
    // that suits the height.
    const FittedText fitted = fitText(qText(text), font, rect.width(), minimumScale);
    painter.setFont(fitted.font);
    painter.setPen(color);
    painter.drawText(rect, alignment, fitted.text);
}

// How far a legend's or a glyph's glow spreads.
constexpr double legendGlowRadius = 0.07;

// The warning mark in two layers: the triangle in caution, its exclamation mark in ink.
void drawProblemMark(QPainter& painter, const QRectF& rect, double size) {
    // The triangle goes first, as the exclamation mark lies on top of it. At a size of 20 the mark
    // is 11 high and sits 1.2 lower than the triangle's centre, where the triangle is wider.
    drawSymbol(painter, rect, "exclamationmark.triangle.fill", size, colorOf(Palette::caution()));
    drawSymbol(painter, rect.translated(0, size * 0.06), "exclamationmark", size * 0.55,
               colorOf(Palette::ink()));
}

} // namespace

// The ends are fixed in the painter's coordinates, not relative to the shape filled. Pass the
// rectangle of the shape itself, or the fill shows only part of the blend or runs on in an end
// colour.
QLinearGradient verticalGradient(const QRectF& rect, const QColor& top, const QColor& bottom) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

// Paints one layer without reading the value of the light's colours: of the tint it asks only
// whether there is one. That is what lets a kept layer stay valid while the light changes colour,
// though not when a tint appears or goes. The painter's state is restored at the end, so layers
// can be painted in any painter state and one by one.
void paintKeycapLayer(QPainter& painter, KeycapLayer layer, const QRectF& rect, double unit,
                      const KeycapSurface& surface) {
    const KeycapColors& colors = surface.colors;
    const double sideRadius = unit * keycapCornerRadius;
    const KeycapFaceInsets insets = keycapFaceInsets(unit, surface.press);
    const QRectF face = rect.adjusted(insets.left, insets.top, -insets.right, -insets.bottom);
    const double faceRadius = unit * keycapFaceRadius;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Multiplied into the painter's opacity rather than set, so that a fade the caller has already
    // applied still counts.
    painter.setOpacity(painter.opacity() * surface.opacity);
    switch (layer) {
    case KeycapLayer::shadow: {
        // The shadow tightens as the key goes down: the two ends' shadows cross, so a press blurs
        // no shadow of its own.
        const double opacity = painter.opacity();
        // Each end's shadow is weighted by how near the key is to it: at a press of 0.25 the
        // released shadow is drawn at 75% and the pressed one at 25%. At 0 or 1 one share is zero
        // and its shadow is skipped. The weight multiplies the opacity saved before the loop, so
        // the first share does not carry into the second.
        for (const auto& [isPressed, share] :
             {std::pair{false, 1 - surface.press}, std::pair{true, surface.press}}) {
            if (share > 0) {
                const KeycapDropShadow drop = keycapDropShadow(unit, isPressed);
                painter.setOpacity(opacity * share);
                drawShadow(painter, rect, sideRadius, drop.radius, colorOf(colors.shadow),
                           QPointF(0, drop.offset));
            }
        }
        break;
    }
    case KeycapLayer::side:
        painter.fillPath(roundedPath(rect, sideRadius),
                         verticalGradient(rect, colorOf(colors.sideTop), colorOf(colors.sideBottom)));
        break;
    case KeycapLayer::face:
        // This black fill covers the whole cap, over the tint that the light has put on the side.
        // It must come before the face's gradient, which then leaves only the skirt around the
        // face darkened, from about 42% at the top to 68% at the bottom.
        if (colors.tint) {
            // A tinted skirt reads as the darker side of the colour.
            painter.fillPath(roundedPath(rect, sideRadius),
                             verticalGradient(rect, QColor(0, 0, 0, 107), QColor(0, 0, 0, 173)));
        }
        painter.fillPath(roundedPath(face, faceRadius),
                         verticalGradient(face, colorOf(colors.faceTop), colorOf(colors.faceBottom)));
        break;
    case KeycapLayer::top: {
        const QPainterPath top = roundedPath(face, faceRadius);
        // The sheen belongs to this layer and not to the face's, because the tint is painted
        // between the two and would otherwise cover it.
        if (colors.tint) {
            painter.fillPath(
                top, verticalGradient(face, colorOf(tintedFaceSheenTop), colorOf(tintedFaceSheenBottom)));
        }
        if (surface.wash.alpha > 0) {
            painter.fillPath(top, colorOf(surface.wash));
        }
        // Drawn over the sheen and the wash, so neither dulls the line. It fades out towards the
        // bottom edge, which reads as light falling from above.
        strokeRoundedInside(painter, face, faceRadius,
                            verticalGradient(face, colorOf(colors.highlight), colorOf(colors.highlight, 0)),
                            1);
        if (surface.colorMark) {
            // Saved on its own so that the mark's opacity ends with the rim and does not fade the
            // content painted next.
            painter.save();
            painter.setOpacity(painter.opacity() * surface.colorMarkOpacity);
            paintKeyColorRim(painter, face, faceRadius, *surface.colorMark, keyColorRimWidth(unit));
            painter.restore();
        }
        // Calling an empty `std::function` throws, and light keycaps leave `content` empty.
        // Whatever the content changes on the painter is undone by the restore at the end.
        if (surface.content) {
            surface.content(painter, face);
        }
        break;
    }
    }
    painter.restore();
}

// Answers by the kind of surface, not by the colour's strength: the underglow counts even when it
// is clear, and `paintKeycapLight` is where a colour without alpha is dropped. The answer
// therefore stays the same while a light fades to nothing and back.
bool paintsKeycapLight(KeycapLayer after, const KeycapSurface& surface) {
    switch (after) {
    case KeycapLayer::shadow:
        return true;
    case KeycapLayer::side:
    case KeycapLayer::face:
        return surface.colors.tint.has_value();
    case KeycapLayer::top:
        return static_cast<bool>(surface.inkedLegend);
    }
    // Reached only for a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new layer is not handled.
    return false;
}

// Gives `clearTone` where the surface has no such part. The check comes first because the tint is
// dereferenced below, which is allowed only when it holds a value.
Tone keycapLightTone(KeycapLayer after, const KeycapSurface& surface) {
    if (!paintsKeycapLight(after, surface)) {
        return clearTone;
    }
    switch (after) {
    case KeycapLayer::shadow:
        return surface.colors.underglow;
    case KeycapLayer::side:
    case KeycapLayer::face:
        return *surface.colors.tint;
    case KeycapLayer::top:
        return surface.legendInk;
    }
    return clearTone;
}

void paintKeycapLight(QPainter& painter, KeycapLayer after, const QRectF& rect, double unit,
                      const KeycapSurface& surface) {
    const Tone tone = keycapLightTone(after, surface);
    // Leaves before touching the painter, so a part that would not show costs neither a save nor a
    // path.
    if (tone.alpha <= 0) {
        return;
    }
    // The same insets as in `paintKeycapLayer`, from the same press. If the two differed, the tint
    // and the legend would slip off the face while the key moves.
    const KeycapFaceInsets insets = keycapFaceInsets(unit, surface.press);
    const QRectF face = rect.adjusted(insets.left, insets.top, -insets.right, -insets.bottom);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(painter.opacity() * surface.opacity);
    switch (after) {
    case KeycapLayer::shadow:
        paintKeycapUnderglow(painter, rect, unit, tone);
        break;
    case KeycapLayer::side:
        painter.fillPath(roundedPath(rect, unit * keycapCornerRadius), colorOf(tone));
        break;
    case KeycapLayer::face:
        painter.fillPath(roundedPath(face, unit * keycapFaceRadius), colorOf(tone));
        break;
    case KeycapLayer::top:
        // An inked legend is present here, since without one `keycapLightTone` does not hand out
        // the legend's ink. It draws on the same face that `content` gets.
        surface.inkedLegend(painter, face, colorOf(tone));
        break;
    }
    painter.restore();
}

// An image or a repaint region for a cap must cover this much, or its soft edges are cut off. At a
// unit of 50 the glow spreads 5.5, rounded up to 6, and drops 1.5: with the extra pixel it needs 7
// at the sides, 5.5 above and 8.5 below, and the shadow may need more.
QRectF keycapPaintedBounds(const QRectF& rect, double unit) {
    // Measured for the released key, whose shadow is the wider one, as it tightens on the way
    // down.
    const KeycapDropShadow drop = keycapDropShadow(unit, false);
    const double shadow = std::ceil(drop.radius), glow = std::ceil(unit * underglowBlur);
    // A pixel more on every side for the antialiased edges.
    return rect.adjusted(-shadow, -shadow + drop.offset, shadow, shadow + drop.offset)
        .united(rect.adjusted(-glow, -glow + unit * underglowDrop, glow, glow + unit * underglowDrop))
        .adjusted(-1, -1, 1, 1);
}

// The order is what makes the parts cover each other rightly: each light part lies on its own
// layer and under the next one. The underglow is hidden by the side, the side's tint is darkened
// and then covered by the face, and the inked legend ends on top.
void paintKeycap(QPainter& painter, const QRectF& rect, double unit, const KeycapSurface& surface) {
    for (const KeycapLayer layer : keycapLayers) {
        paintKeycapLayer(painter, layer, rect, unit, surface);
        paintKeycapLight(painter, layer, rect, unit, surface);
    }
    paintKeycapBrightness(painter, rect, unit, surface.brightness);
}

// Adds white to what is already there, so a dark cap lightens without losing its contrast. A
// brightness of 0.2 gives an alpha of 51, which lifts a channel of 100 to 151 on an opaque
// background; channels stop at 255. The value must not exceed 1, as a QColor takes no alpha above
// 255.
void paintKeycapBrightness(QPainter& painter, const QRectF& rect, double unit, double brightness) {
    if (brightness <= 0) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.fillPath(roundedPath(rect, unit * keycapCornerRadius),
                     QColor(255, 255, 255, static_cast<int>(brightness * 255)));
    painter.restore();
}

// For caps painted once, straight to the painter. `content` is given the face but no painter, so
// it must draw with the painter passed here, which it has to capture itself. It is held by
// reference, which is enough because `paintKeycap` has finished with it on return, and it is
// called without a check, so it must not be empty.
void paintKeycapSurface(QPainter& painter, const QRectF& rect, double unit, const KeycapColors& colors,
                        double press, const Tone& wash, const std::optional<KeyColorMark>& colorMark,
                        double colorMarkOpacity, const std::function<void(const QRectF& face)>& content) {
    paintKeycap(painter, rect, unit,
                {.colors = colors,
                 .press = press,
                 .wash = wash,
                 .colorMark = colorMark,
                 .colorMarkOpacity = colorMarkOpacity,
                 .opacity = 1,
                 .content = [&](QPainter&, const QRectF& face) { content(face); },
                 .brightness = 0,
                 .inkedLegend = nullptr,
                 .legendInk = clearTone});
}

void paintKeycapUnderglow(QPainter& painter, const QRectF& rect, double unit, const Tone& underglow) {
    // It takes the simulated light, whose colour changes from frame to frame.
    drawGlow(painter, rect, unit * keycapCornerRadius, unit * underglowBlur, colorOf(underglow),
             QPointF(0, unit * underglowDrop));
}

namespace {

// The ring's rectangle and corner radius around a cap.
std::pair<QRectF, double> selectionRingShape(const QRectF& cap, double unit, const SelectionRingLook& look,
                                             bool isCircle) {
    // The ring stands `outset` away from the cap on every side, and the radius grows by the same
    // amount so that both corners share a centre. At a unit of 100 with an outset of 4, the corner
    // goes from 15 to 19. For a knob, half the width makes a circle of a square.
    const QRectF ring = cap.adjusted(-look.outset, -look.outset, look.outset, look.outset);
    return {ring, isCircle ? ring.width() / 2 : unit * keycapCornerRadius + look.outset};
}

} // namespace

// Painted apart from the ring's line so that the cap can be painted between them. With an opacity
// of zero or less it does nothing, so callers may pass a fading ring until it is gone.
void paintSelectionGlow(QPainter& painter, const QRectF& cap, double unit, const SelectionRingLook& look,
                        bool isCircle) {
    if (look.opacity <= 0) {
        return;
    }
    const auto [ring, radius] = selectionRingShape(cap, unit, look, isCircle);
    painter.save();
    painter.setOpacity(painter.opacity() * look.opacity);
    // The glow's strength moves with the selection: one mask per ring, tinted at each draw.
    drawGlow(painter, ring, radius, look.glow.tightRadius, colorOf(look.glow.tight));
    drawGlow(painter, ring, radius, look.glow.wideRadius, colorOf(look.glow.wide));
    painter.restore();
}

void paintSelectionRing(QPainter& painter, const QRectF& cap, double unit, const SelectionRingLook& look,
                        bool isCircle) {
    if (look.opacity <= 0) {
        return;
    }
    const auto [ring, radius] = selectionRingShape(cap, unit, look, isCircle);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(painter.opacity() * look.opacity);
    // The line lies inside the ring's edge: with an outset of 4 and a width of 2 it covers the
    // band from 2 to 4 outside the cap.
    strokeRoundedInside(painter, ring, radius, colorOf(look.stroke), look.lineWidth);
    painter.restore();
}

// Builds a surface but paints nothing: the legend and glyph are drawn when `content` is called.
// The closure holds its own copies of `look` and `glyph`, so the surface does not depend on the
// references passed in.
KeycapSurface configurableKeycapSurface(double unit, const ConfigurableKeycapLook& look,
                                        const KeycapGlyph& glyph, KeyControl control, double press) {
    return {
        .colors = look.colors,
        .press = press,
        .wash = look.wash,
        .colorMark = look.colorMark,
        .colorMarkOpacity = look.colorMarkOpacity,
        .opacity = 1,
        .content =
            [unit, look, glyph, control](QPainter& painter, const QRectF& face) {
                const std::string_view legend = label(control);
                // A key without a glyph shows its legend alone, centred, and returns early; corner
                // label and marker belong to keys with a glyph.
                if (!look.showsGlyph) {
                    painter.setOpacity(look.plainLegendOpacity);
                    const QFont font = keyFont(unit * 0.22, Theme::FontWeight::medium);
                    // The glow goes under the legend and takes its shape from the text drawn in
                    // white, while its colour is passed apart. Font, rectangle and smallest scale
                    // must match those of the legend drawn after it, or the glow no longer fits
                    // the letters.
                    drawContentGlow(painter, face, unit * legendGlowRadius, colorOf(look.legendGlow),
                                    std::hash<std::string_view>{}(legend), [&](QPainter& layer) {
                                        drawFittedLine(layer, face, legend, font, 0.7, Qt::white);
                                    });
                    drawFittedLine(painter, face, legend, font, 0.7, colorOf(look.legend));
                    painter.setOpacity(1);
                    return;
                }
                painter.setOpacity(look.glyphOpacity);
                // Set a little below the middle, which leaves room for the label in the corner
                // above. Glow and glyph must use the same centre and size to stay aligned.
                const QPointF glyphCenter = face.center() + QPointF(0, unit * 0.07);
                drawKeycapGlyphGlow(painter, glyphCenter, glyph, unit * 0.36, colorOf(look.legendGlow),
                                    unit * legendGlowRadius);
                drawKeycapGlyph(painter, glyphCenter, glyph, unit * 0.36, colorOf(look.legend));
                const QRectF corner = face.adjusted(unit * 0.075, unit * 0.045, -unit * 0.075, 0);
                // This replaces the glyph's opacity instead of multiplying it, so a dimmed glyph
                // does not dim the label. The marker after it is painted at full opacity.
                painter.setOpacity(look.cornerOpacity);
                painter.setFont(keyFont(unit * 0.15, Theme::FontWeight::semibold));
                painter.setPen(colorOf(look.label));
                painter.drawText(corner, Qt::AlignLeft | Qt::AlignTop, qText(legend));
                painter.setOpacity(1);
                if (look.marker == KeycapMarker::problem) {
                    // The mark's right edge lies on the label's right margin and its top on the
                    // label's top line, so the two stand level in opposite corners.
                    const double size = unit * 0.19;
                    drawProblemMark(painter, QRectF(corner.right() - size, corner.top(), size, size), size);
                } else if (look.marker == KeycapMarker::inherited) {
                    const double size = unit * 0.14;
                    drawSymbol(painter, QRectF(corner.right() - size, corner.top(), size, size), "globe",
                               size, colorOf(faded(look.label, 0.8)));
                }
            },
        .brightness = look.brightness,
        .inkedLegend = nullptr,
        .legendInk = clearTone,
    };
}

// Paints a cap at rest, without a wash or a colour rim. A modifier's face changes only what stands
// on the cap: two lines and a status mark in place of the printed legend.
void paintPassiveKeycap(QPainter& painter, const QRectF& rect, double unit, const KeycapColors& colors,
                        const KeyboardTones& tones, std::string_view legend,
                        const std::optional<ModifierFace>& modifierFace) {
    paintKeycapSurface(painter, rect, unit, colors, 0, clearTone, std::nullopt, 1, [&](const QRectF& face) {
        const QRectF padded = face.adjusted(unit * 0.04, 0, -unit * 0.04, 0);
        if (!modifierFace) {
            drawFittedLine(painter, padded, legend,
                           keyFont(unit * passiveLegendSize(legend), Theme::FontWeight::medium), 0.6,
                           colorOf(colors.readable(tones.passiveLegend)));
            return;
        }
        // The key the desktop takes it for over the PC key's name, with the swap status at the top
        // trailing corner.
        const double symbolHeight = unit * 0.4, nameHeight = unit * 0.18, spacing = unit * 0.01;
        // Centres the two lines as one block. At a unit of 100 the block is 40 + 1 + 18 = 59 high
        // and starts 29.5 above the centre; the symbol ends 10.5 below the centre and the name
        // runs from 11.5 to 29.5.
        const double top = padded.center().y() - (symbolHeight + spacing + nameHeight) / 2;
        const QRectF symbol(padded.left(), top, padded.width(), symbolHeight);
        const QRectF name(padded.left(), top + symbolHeight + spacing, padded.width(), nameHeight);
        drawFittedLine(painter, symbol, desktopKeyName(modifierFace->modifier),
                       keyFont(unit * 0.24, Theme::FontWeight::semibold, ProfileTypeDesign::standard), 0.6,
                       colorOf(colors.readable(Palette::accentBright())));
        drawFittedLine(painter, name, modifierFace->pcName(), keyFont(unit * 0.15, Theme::FontWeight::medium),
                       0.6, colorOf(colors.readable(tones.passiveLegend)));
        const ModifierMarkLook status = modifierMarkLook(modifierFace->status, Palette::theme());
        const double size = unit * 0.2;
        // The mark is placed from the middle of the face, not from the measured text, so it stays
        // put whatever the modifier is called. At a unit of 100 its centre lies 17 + 20 = 37 to
        // the right of the middle and 4 above the block's top.
        const double stackRight = padded.center().x() + unit * 0.17;
        drawSymbol(painter,
                   QRectF(stackRight - size / 2 + unit * 0.2, top - size / 2 - unit * 0.04, size, size),
                   status.symbolName, size, colorOf(status.color));
    });
}

// The legend is the surface's only content and goes through `inkedLegend`, so that it can be
// repainted in a new ink without the layers. The closure keeps a view of `legend`, not a copy: its
// characters must live as long as the surface is used.
KeycapSurface lightKeycapSurface(double unit, const LightKeycapLook& look, std::string_view legend,
                                 double press) {
    // The light view shows a key's colour as its light, without a rim.
    return {.colors = look.colors,
            .press = press,
            .wash = look.wash,
            .colorMark = std::nullopt,
            .colorMarkOpacity = 1,
            .opacity = look.opacity,
            .content = nullptr,
            .brightness = 0,
            // Its ink keeps the legend readable on the light under it, which moves.
            .inkedLegend =
                [unit, legend](QPainter& painter, const QRectF& face, const QColor& ink) {
                    drawFittedLine(painter, face.adjusted(unit * 0.04, 0, -unit * 0.04, 0), legend,
                                   keyFont(unit * lightLegendSize(legend), Theme::FontWeight::semibold), 0.6,
                                   ink);
                },
            .legendInk = look.legend};
}

// Works from back to front: ground shadows, front edge, light strip, front edge again, top
// surface, then the plate. For a layout of 15 by 5 at a unit of 40 the top surface is 636 by 236,
// and the front edge reaches 8 further down, with shadows falling beyond that.
void paintKeyboardCase(QPainter& painter, const KeyboardMetrics& metrics, const KeyboardPalette& palette) {
    const double u = metrics.unit;
    const double width = (metrics.layoutWidth + 0.9) * u, height = (metrics.layoutHeight + 0.9) * u;
    const double caseRadius = 0.52 * u;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    // The front edge shows as a lip of 0.2 u below the top surface.
    const QRectF front(0, 0.2 * u, width, height);
    // Kept as a lambda because the edge is painted twice. Its glow fills only the lowest 3.2% of
    // the height, about 7.6 of 236; above its first stop the gradient goes on in the clear colour
    // and leaves the edge as it was.
    const auto paintFrontEdge = [&] {
        const QPainterPath edge = roundedPath(front, caseRadius);
        painter.fillPath(edge, verticalGradient(front, palette.caseLipTop, palette.caseLipBottom));
        QLinearGradient glow(QPointF(front.center().x(), front.top() + front.height() * 0.968),
                             QPointF(front.center().x(), front.bottom()));
        QColor clearGlow = palette.caseLipGlow;
        clearGlow.setAlphaF(0);
        glow.setColorAt(0, clearGlow);
        glow.setColorAt(1, palette.caseLipGlow);
        painter.fillPath(edge, glow);
    };
    QColor groundFaint = palette.groundShadow;
    groundFaint.setAlphaF(groundFaint.alphaF() * 0.6);
    // A wide, low shadow for the distance to the ground, then a tight one at 60% of its strength
    // that darkens the line right under the case.
    drawShadow(painter, front, caseRadius, 0.5 * u, palette.groundShadow, QPointF(0, 0.38 * u));
    drawShadow(painter, front, caseRadius, 0.08 * u, groundFaint, QPointF(0, 0.06 * u));
    paintFrontEdge();

    // The strip of light under the front edge, glowing only around it.
    const QRectF strip((width - 0.9 * width) / 2, 0.2 * u + height - 0.1 * u, 0.9 * width, 0.1 * u);
    QLinearGradient stripFill(strip.topLeft(), strip.topRight());
    QColor clearStrip = palette.underglowStrip;
    clearStrip.setAlphaF(0);
    stripFill.setColorAt(0, clearStrip);
    stripFill.setColorAt(0.5, palette.underglowStrip);
    stripFill.setColorAt(1, clearStrip);
    const Tone stripTone{palette.underglowStrip.redF(), palette.underglowStrip.greenF(),
                         palette.underglowStrip.blueF(), palette.underglowStrip.alphaF()};
    const Glow stripGlow = neonGlow(stripTone, 0.55 * u, 1, Palette::glowStrength());
    painter.fillPath(pillPath(strip), stripFill);
    drawShadow(painter, strip, strip.height() / 2, stripGlow.tightRadius, colorOf(stripGlow.tight));
    drawShadow(painter, strip, strip.height() / 2, stripGlow.wideRadius, colorOf(stripGlow.wide));
    // Covers the strip and the part of its glow that falls on the case. Without this second pass
    // the light would lie on the front edge instead of spilling out from under it.
    paintFrontEdge();

    const QRectF surface(0, 0, width, height);
    painter.fillPath(roundedPath(surface, caseRadius),
                     verticalGradient(surface, palette.caseTop, palette.caseBottom));
    QColor faintHighlight = palette.caseHighlight;
    faintHighlight.setAlphaF(faintHighlight.alphaF() * 0.12);
    strokeRoundedInside(painter, surface, caseRadius,
                        verticalGradient(surface, palette.caseHighlight, faintHighlight), 1.5);

    // The plate leaves a border of 0.32 u of the case's top surface on each side, and is painted
    // after that surface, which would hide it.
    const QRectF plate = surface.adjusted(0.32 * u, 0.32 * u, -0.32 * u, -0.32 * u);
    const double plateRadius = 0.24 * u;
    const QPainterPath plateShape = roundedPath(plate, plateRadius);
    painter.fillPath(plateShape, verticalGradient(plate, palette.plateTop, palette.plateBottom));
    QLinearGradient backlight(plate.topLeft(), plate.bottomLeft());
    // The upper colour holds for the first 14.4% of the plate, blends into the lower one by 24%,
    // and the rest is even. On a plate 210 high the change runs from about 30 to 50.
    backlight.setColorAt(0, palette.backlightTop);
    backlight.setColorAt(0.144, palette.backlightTop);
    backlight.setColorAt(0.24, palette.backlightBottom);
    backlight.setColorAt(1, palette.backlightBottom);
    painter.fillPath(plateShape, backlight);
    QColor plateHighlight = palette.caseHighlight;
    plateHighlight.setAlphaF(plateHighlight.alphaF() * 0.35);
    // Comes last so that neither the plate's fill nor the backlight covers the line.
    strokeRoundedInside(painter, plate, plateRadius,
                        verticalGradient(plate, palette.plateEdge, plateHighlight), 1);
    painter.restore();
}

} // namespace kestrune
