/*
 * Paints a small fixed-size picture of a screen: an outline, a filled region and, when the spec
 * names a side, an arrow centred on neither more nor less than that region's rectangle.
 */
#include "VeskUI/Design/Views/WindowDiagram.hpp"

#include "VeskUI/Design/FlowArrangement.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QPainter>

namespace kestrune {

namespace {

QRectF qRect(const Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

} // namespace

WindowDiagram::WindowDiagram(WindowDiagramSpec spec, bool isActive, QWidget* parent)
    : QWidget(parent)
    , spec_(spec)
    , isActive_(isActive) {
    // The same 26 by 18 stands in sizeHint and in the outline of paintEvent; all three change
    // together.
    setFixedSize(26, 18);
}

void WindowDiagram::paintEvent(QPaintEvent*) {
    const WindowDiagramColours colours = windowDiagramColours(isActive_, Palette::theme());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    strokeInside(painter, roundedPath(QRectF(0, 0, 26, 18), 3), colorOf(colours.outline), 1.2);
    // The region is used unscaled, so its rectangle has to be in the widget's own 26 by 18
    // coordinates.
    const QRectF region = qRect(windowDiagramRegion(spec_.region));
    painter.fillPath(roundedPath(region, 2), colorOf(colours.region));
    if (spec_.arrow) {
        drawSymbol(painter, region, *spec_.arrow == HorizontalSide::left ? "arrow.left" : "arrow.right", 8,
                   colorOf(colours.arrow));
    }
}

} // namespace kestrune

#include "moc_WindowDiagram.cpp"
