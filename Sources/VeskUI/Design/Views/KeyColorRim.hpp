#pragma once

// The coloured rim along the inner edge of something that carries a key's colour (a drawn keycap):
// the colour, its outline where the mark asks for one, and the colour's glow around the shape. It
// is painted, not a widget, so clicks always reach what lies beneath.

#include "VeskUI/Design/KeyColorMark.hpp"

#include <QRectF>

class QPainter;

namespace kestrune {

void paintKeyColorRim(QPainter& painter, const QRectF& shape, double cornerRadius, const KeyColorMark& mark,
                      double width);

} // namespace kestrune
