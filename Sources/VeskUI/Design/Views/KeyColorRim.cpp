/*
 * Paints a key's colour as a glow outside a rounded shape and a rim just inside its edge. One
 * width is turned into the separate glow, outline and fill widths, and one path serves both as the
 * hole in the glow's clip and as the guide for the strokes.
 */
#include "VeskUI/Design/Views/KeyColorRim.hpp"

#include "VeskUI/Design/Views/Kit.hpp"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace kestrune {

namespace {

constexpr double keyColorRimGlowOpacity = 0.55;

} // namespace

void paintKeyColorRim(QPainter& painter, const QRectF& shape, double cornerRadius, const KeyColorMark& mark,
                      double width) {
    const KeyColorRimWidths widths = KeyColorRimWidths::of(width);
    const QPainterPath outline = roundedPath(shape, cornerRadius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    {
        // The glow stays outside the shape, so the face it surrounds keeps its own colour.
        const double margin = std::ceil(widths.glowRadius);
        QPainterPath outside;
        outside.addRect(shape.adjusted(-margin, -margin, margin, margin));
        painter.save();
        // The clip is a rectangle grown by the glow's reach minus the shape. Intersecting keeps
        // any clip the caller has set.
        painter.setClipPath(outside.subtracted(outline), Qt::IntersectClip);
        drawGlow(painter, shape, cornerRadius, widths.glowRadius, colorOf(mark.fill, keyColorRimGlowOpacity));
        painter.restore();
    }
    if (mark.outline) {
        strokeInside(painter, outline, colorOf(*mark.outline), widths.outline);
    }
    // Drawn after the outline and over it, so an opaque fill leaves the outline visible just where
    // that is the wider stroke.
    strokeInside(painter, outline, colorOf(mark.fill), widths.fill);
    painter.restore();
}

} // namespace kestrune
