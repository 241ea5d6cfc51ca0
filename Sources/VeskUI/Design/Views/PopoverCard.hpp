#pragma once

// The popover's surface: a rounded card in the look's raised colour with its edge. An anchored
// popup draws it around its content; a view that shows a popover as it stands open (a design
// screen) lays the content on this card, so the two are drawn alike in every look.

#include <QWidget>

class QPainterPath;
class QRectF;

namespace kestrune {

// The surface's shape in a rectangle, and its colours.
QPainterPath popoverOutline(const QRectF& rect);
QColor popoverFill();
QColor popoverEdge();

class PopoverCard final : public QWidget {
    Q_OBJECT

public:
    explicit PopoverCard(QWidget* content, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kestrune
