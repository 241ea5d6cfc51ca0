#pragma once

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QLinearGradient>
#include <string_view>

class QPainter;

namespace kestrune {

// Paints a plate and its symbol into a square.
void paintPlate(QPainter& painter, const QRectF& square, const PlateLook& look, std::string_view symbolName,
                double symbolSize);

// A gradient from `top` at the rectangle's top edge to `bottom` at its bottom edge.
QLinearGradient verticalGradient(const QRectF& rect, const Tone& top, const Tone& bottom);

// A glow's wide and tight halves around a shape.
void paintGlow(QPainter& painter, const QRectF& shape, double cornerRadius, const Glow& glow);

// The border drawn inside a rounded rectangle: its outline inset by half the line width.
void strokeRoundedInside(QPainter& painter, const QRectF& rect, double radius, const Tone& tone,
                         double width);

} // namespace kestrune
